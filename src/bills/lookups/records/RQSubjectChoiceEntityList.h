#pragma once

#include "BaseEntityList.h"
#include "RQSubjectChoiceEntity.h"

#include <QObject>
#include <functional>
#include <optional>

// The budget subjects ("getSubjectListApp") with the all-subjects entry first, and the choice.
class RQSubjectChoiceEntityList : public EntityList<RQSubjectChoiceEntity>
{
    Q_GADGET
    TVX_RECORD(RQSubjectChoiceEntityList)
public:
    using ListBlock = std::function<void(bool success, const std::optional<RQSubjectChoiceEntityList> &list, const RQError &error)>;
    static void requestSubjectChoiceEntityListResponseBlock(const QObject *context, ListBlock block);

    void insertAllSubject();
    // All subjects and single subjects exclude each other.
    void updateSelectedAtIndexPath(qsizetype row);
    qsizetype selectedCount() const;
    QString subjectIds() const;
    QString nameToShow() const;
    void updateSelectedSubjectByOldData(const RQSubjectChoiceEntityList &older);
    void clearSelection();
};
