/*
 * Keeps a list's paging numbers and reads the total and rows of a reply kept as text in one pass.
 * The rows go to the caller's reader, which stores them, while the total comes back as the return
 * value.
 */
#include "BaseEntityList.h"

TVX_REGISTER_RECORD(BaseEntityList)

void BaseEntityList::setPageIndex(quint64 index)
{
    m_pageIndex = index;
    // With 40 rows loaded, returning to page 1 sets the size to 40; with 3 rows it is 15. Later
    // pages leave it alone.
    if (index <= 1)
        m_pageSize = qMax<quint64>(DefaultPageSize, static_cast<quint64>(entryCount()));
}

quint64 BaseEntityList::countOf(const QJsonValue &value)
{
    const QVariant count = RQEntityMapper::convertJsonValue(value, QMetaType::fromType<qint64>());
    // Clamped before use as unsigned, where -1 would become a huge total.
    return count.isValid() ? static_cast<quint64>(qMax<qint64>(0, count.toLongLong())) : 0;
}

quint64 BaseEntityList::readPayloadText(const RQReplyPayload &payload, const RowsReader &rows)
{
    const QByteArrayView text = payload.document();
    const RQJsonScanner::Value value = RQJsonScanner::checkedSpan(text, payload.textBegin(), payload.textEnd());
    if (value.kind == RQJsonScanner::Kind::Array) {
        rows(text, value);
        return 0;
    }
    if (value.kind != RQJsonScanner::Kind::Object)
        return 0;
    // The last of a repeated key counts, as in a parsed object.
    QJsonValue total(QJsonValue::Undefined);
    RQJsonScanner::readMembers(text, value.begin, [&](const RQJsonScanner::Member &member) -> qsizetype {
        // The reader's return value tells the walk where to go on, so it must be the end of the
        // value, or -1 to stop.
        if (RQJsonScanner::keyIs(member, "data"))
            return rows(text, member.value);
        // Values of other keys are checked too, since their end is needed to reach the next
        // member.
        const RQJsonScanner::Value read = RQJsonScanner::checkedAt(text, member.value.begin);
        if (read.isValid() && RQJsonScanner::keyIs(member, "total"))
            total = RQJsonScanner::parsed(text, read);
        return read.isValid() ? read.end : -1;
    });
    return countOf(total);
}

#include "moc_BaseEntityList.cpp"
