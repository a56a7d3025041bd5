#include "ReportRequestTicket.h"

quint64 ReportRequestTicket::begin(int count)
{
    ++m_round;
    m_outstanding = count;
    return m_round;
}

quint64 ReportRequestTicket::join()
{
    if (m_outstanding == 0)
        return begin();
    ++m_outstanding;
    return m_round;
}

bool ReportRequestTicket::finish(quint64 ticket)
{
    if (ticket != m_round || m_outstanding == 0)
        return false;
    --m_outstanding;
    return m_outstanding == 0;
}
