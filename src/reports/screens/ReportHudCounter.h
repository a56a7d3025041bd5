#pragma once

#include <QString>

// The loading spinner shared by the pages of one report: it shows while any page waits for its
// answer and goes when the last one has answered; a failure shows its text at once and keeps it
// up until a page asks again.
class ReportHudCounter
{
public:
    void begin(const QString &loadingText, bool blockTouches);
    void succeeded();
    void failed(const QString &message);
    int pending() const { return m_pending; }

private:
    int m_pending = 0;
    bool m_failureShown = false;
};
