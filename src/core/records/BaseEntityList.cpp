#include "BaseEntityList.h"

TVX_REGISTER_RECORD(BaseEntityList)

void BaseEntityList::setPageIndex(quint64 index)
{
    m_pageIndex = index;
    if (index <= 1)
        m_pageSize = qMax<quint64>(DefaultPageSize, static_cast<quint64>(entryCount()));
}

quint64 BaseEntityList::countOf(const QJsonValue &value)
{
    const QVariant count = RQEntityMapper::convertJsonValue(value, QMetaType::fromType<qint64>());
    return count.isValid() ? static_cast<quint64>(qMax<qint64>(0, count.toLongLong())) : 0;
}

std::optional<BaseEntityList::RowsText> BaseEntityList::rowsText(const RQReplyPayload &payload)
{
    if (!payload.hasText())
        return std::nullopt;
    RowsText rows;
    rows.text = payload.document();
    const RQJsonScanner::Value value = RQJsonScanner::checkedAt(rows.text, payload.textBegin());
    if (value.kind == RQJsonScanner::Kind::Array) {
        rows.rows = value;
    } else if (value.kind == RQJsonScanner::Kind::Object) {
        // The last of a repeated key counts, as in a parsed object.
        RQJsonScanner::Value total;
        RQJsonScanner::Value data;
        RQJsonScanner::forEachMember(rows.text, value, [&](const RQJsonScanner::Member &member) {
            if (RQJsonScanner::keyIs(member, "total"))
                total = member.value;
            else if (RQJsonScanner::keyIs(member, "data"))
                data = member.value;
        });
        rows.total = countOf(total.isValid() ? RQJsonScanner::parsed(rows.text, total) : QJsonValue(QJsonValue::Undefined));
        if (data.kind == RQJsonScanner::Kind::Array)
            rows.rows = data;
    }
    return rows;
}

#include "moc_BaseEntityList.cpp"
