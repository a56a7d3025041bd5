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

#include "moc_BaseEntityList.cpp"
