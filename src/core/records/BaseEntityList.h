#pragma once

#include "BaseCopyCodingEntity.h"
#include "BaseEntity.h"
#include "RQError.h"
#include "ResponseData.h"

#include <QJsonArray>
#include <QList>
#include <functional>
#include <optional>

// Paging state shared by every list of records; the records themselves live in
// EntityList<T>::dataList. A list class is an EntityList<T> subclass with TVX_RECORD and
// TVX_REGISTER_RECORD: its rows then travel under "dataList" in its JSON form and archive, and
// count in its equality, like any declared field.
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

    // A list of class L (an EntityList<T> subclass) from a reply's rspData: a dictionary gives
    // its "total" as totalCount and its "data" array as the rows; an array is the rows itself.
    // Rows that are no object map to no record and are skipped. A list class whose payload has
    // another shape hides this with its own dataWithResponseData.
    template<class L>
    static L dataWithResponseData(const ResponseData &response)
    {
        L list;
        if (response.rspData.hasText()) {
            // A payload kept as text: its rows are read where they lie, in one pass, never parsed.
            list.setTotalCount(readPayloadText(response.rspData, [&list](QByteArrayView text, const RQJsonScanner::Value &rows) {
                list.dataList.clear(); // of a repeated "data" key the last counts
                return appendRows(list, text, rows);
            }));
            return list;
        }
        QJsonArray rows;
        if (response.rspData.isObject()) {
            const QJsonObject payload = response.rspData.toObject();
            list.setTotalCount(countOf(payload.value(QLatin1String("total"))));
            rows = payload.value(QLatin1String("data")).toArray();
        } else if (response.rspData.isArray()) {
            rows = response.rspData.toArray();
        }
        appendRows(list, rows);
        return list;
    }

    // A list of class L from the older reply format; none when BaseEntity::isValidJson refuses
    // the reply (its "msg" then goes into `error`). totalCount stays 0.
    template<class L>
    static std::optional<L> dataWithJavaJsonDictonary(const QJsonObject &reply, RQError *error = nullptr)
    {
        if (!BaseEntity::isValidJson(reply, error))
            return std::nullopt;
        L list;
        appendRows(list, reply.value(QLatin1String("data")).toArray());
        return list;
    }

protected:
    // A total sent as a number or a numeric text; 0 for anything else or a negative number.
    static quint64 countOf(const QJsonValue &value);

    // A payload kept as text, read as dataWithResponseData reads a parsed one: hands each value of
    // its "data" key (or the payload itself when it is an array) to `rows`, which reads the rows
    // of an array and returns where the value ends; returns the total.
    using RowsReader = std::function<qsizetype(QByteArrayView text, const RQJsonScanner::Value &rows)>;
    static quint64 readPayloadText(const RQReplyPayload &payload, const RowsReader &rows);

    // Rows of a checked array, or nothing for any other value; where the value ends, or -1.
    template<class L>
    static qsizetype appendRows(L &list, QByteArrayView text, const RQJsonScanner::Value &rows)
    {
        if (rows.kind != RQJsonScanner::Kind::Array) {
            const RQJsonScanner::Value value = RQJsonScanner::checkedAt(text, rows.begin);
            return value.isValid() ? value.end : -1;
        }
        return RQEntityMapper::readRecordsText(text, rows, [&list]() -> typename L::Element & {
            return list.dataList.emplace_back();
        });
    }

    template<class L>
    static void appendRows(L &list, const QJsonArray &rows)
    {
        // Each row is mapped where it will stay: long replies copy no records.
        list.dataList.reserve(list.dataList.size() + rows.size());
        for (const QJsonValue &row : rows) {
            if (row.isObject())
                list.dataList.emplace_back().mapJsonDictionary(row.toObject());
        }
    }

    quint64 m_pageIndex = 1;
    quint64 m_pageSize = DefaultPageSize;
    quint64 m_totalCount = 0;
};

// A paged list of records of class T (the element class, the list's `baseEntityClass`).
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
