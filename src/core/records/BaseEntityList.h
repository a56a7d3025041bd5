#pragma once

#include "BaseCopyCodingEntity.h"

#include <QList>

// Paging state shared by every list of records; the records themselves live in
// EntityList<T>::dataList.
class BaseEntityList : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(quint64 pageIndex READ pageIndex WRITE setPageIndex)
    Q_PROPERTY(quint64 pageSize MEMBER m_pageSize)
    Q_PROPERTY(quint64 totalCount MEMBER m_totalCount)
    TVX_RECORD(BaseEntityList)
public:
    static constexpr quint64 DefaultPageSize = 15;

    quint64 pageIndex() const { return m_pageIndex; }
    // Back on the first page the page size grows to hold what is already loaded.
    void setPageIndex(quint64 index);
    quint64 pageSize() const { return m_pageSize; }
    void setPageSize(quint64 size) { m_pageSize = size; }
    quint64 totalCount() const { return m_totalCount; }
    void setTotalCount(quint64 count) { m_totalCount = count; }

    virtual qsizetype entryCount() const { return 0; }

protected:
    quint64 m_pageIndex = 1;
    quint64 m_pageSize = DefaultPageSize;
    quint64 m_totalCount = 0;
};

// A paged list of records of class T (the element class).
template<class T>
class EntityList : public BaseEntityList
{
public:
    using Element = T;
    QList<T> dataList;

    qsizetype entryCount() const override { return dataList.size(); }

    void replaceDataListWithDataList(const QList<T> &list) { dataList = list; }

    void addDataListFromEntityList(const EntityList<T> &other)
    {
        dataList.append(other.dataList);
        if (!other.dataList.isEmpty() && other.totalCount() != 0)
            setTotalCount(other.totalCount());
    }

    void removeEntity(const T &record)
    {
        const qsizetype removed = dataList.removeAll(record);
        if (removed > 0 && totalCount() > 0)
            setTotalCount(totalCount() - 1);
    }

    void dataListCopy() { dataList = QList<T>(dataList.cbegin(), dataList.cend()); }
};
