#pragma once

#include "BaseEntityList.h"
#include "MultipleOptionsEntity.h"
#include "MultipleOptionsParameters.h"

#include <QObject>
#include <functional>
#include <optional>

// A short option list loaded by option list type (0 to 9), with the optional all entry first.
class MultipleOptionsEntityList : public EntityList<MultipleOptionsEntity>
{
    Q_GADGET
    TVX_RECORD(MultipleOptionsEntityList)
public:
    using ListBlock = std::function<void(bool success, const std::optional<MultipleOptionsEntityList> &list, const RQError &error)>;

    // The action of a type; empty for 7 and above 9.
    static QString urlStringWithType(quint32 type);
    static void requestMultipleOptionsWithType(quint32 type, const MultipleOptionsParameters &parameters,
                                               const QObject *context, ListBlock block);

    static MultipleOptionsEntity allOptionsEntity();
    bool isAllOptions() const { return m_isAllOptions; }
    // YES puts the all entry first (once, and only into a list with entries).
    void setIsAllOptions(bool all);
    // The entries a preselection of ids joined by "," names, in list order; with the all entry
    // in the list, as many ids as the other entries choose every entry. A null text chooses none.
    QList<MultipleOptionsEntity> selectedArrayWithObj(const QString &ids) const;

private:
    bool m_isAllOptions = false;
};
