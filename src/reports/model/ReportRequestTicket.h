#pragma once

#include <QtGlobal>

// Numbers a page's requests so that only the answers of its latest round count: an answer of an
// older round (or of a cancelled request) changes nothing, and the round's spinner stays until
// every request of the round has answered.
class ReportRequestTicket
{
public:
    // Starts a new round of `count` requests; answers its number.
    quint64 begin(int count = 1);
    // Adds a request to the current round (a page that asks again while its round runs).
    quint64 join();
    // Whether the answer belongs to the current round.
    bool isCurrent(quint64 ticket) const { return ticket == m_round; }
    // Counts the answer of the round; true when it was the last one outstanding.
    bool finish(quint64 ticket);
    bool isRunning() const { return m_outstanding > 0; }
    quint64 round() const { return m_round; }

private:
    quint64 m_round = 0;
    int m_outstanding = 0;
};
