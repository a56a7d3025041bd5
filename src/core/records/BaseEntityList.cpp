#include "BaseEntityList.h"

TVX_REGISTER_RECORD(BaseEntityList)

void BaseEntityList::setPageIndex(quint64 index)
{
    m_pageIndex = index;
    if (index <= 1)
        m_pageSize = qMax<quint64>(DefaultPageSize, static_cast<quint64>(entryCount()));
}
