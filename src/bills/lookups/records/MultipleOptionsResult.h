#pragma once

#include "BaseEntity.h"
#include "MultipleOptionsEntity.h"

#include <QList>

// What a filter keeps of a choice: the options offered, the ones chosen, and their ids (","),
// names ("、") and bill types (",").
class MultipleOptionsResult : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QList<MultipleOptionsEntity> dataArray MEMBER dataArray)
    Q_PROPERTY(QList<MultipleOptionsEntity> selectedArray MEMBER selectedArray)
    Q_PROPERTY(QString IDs MEMBER IDs)
    Q_PROPERTY(QString names MEMBER names)
    Q_PROPERTY(QString billTypes MEMBER billTypes)
    TVX_RECORD(MultipleOptionsResult)
public:
    QList<MultipleOptionsEntity> dataArray;
    QList<MultipleOptionsEntity> selectedArray;
    QString IDs;
    QString names;
    QString billTypes;

    void addOptionsEntity(const MultipleOptionsEntity &option) { dataArray.append(option); }
    // No option, nothing added.
    void addOptionsEntity(const std::optional<MultipleOptionsEntity> &option)
    {
        if (option)
            dataArray.append(*option);
    }
    void updateDataWithSelectedArr(const QList<MultipleOptionsEntity> &selected);
    void updateSelectedData() { updateDataWithSelectedArr(selectedArray); }
    // The ids as the JSON text of an array of strings: "a,b" gives ["a","b"].
    QString jsonArray_IDsString() const;
};
