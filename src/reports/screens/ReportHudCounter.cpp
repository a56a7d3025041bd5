/*
 * Drives one progress display from a count of open requests: begin raises the count, succeeded and
 * failed lower it, and the display is dismissed at zero unless a failure text is up.
 */
#include "ReportHudCounter.h"

#include "RQProgressHUB.h"

void ReportHudCounter::begin(const QString &loadingText, bool blockTouches)
{
    ++m_pending;
    m_failureShown = false;
    if (blockTouches)
        RQProgressHUB::showNoInteractionsLoadingWithText(loadingText);
    else
        RQProgressHUB::showLoadingWithText(loadingText);
}

void ReportHudCounter::succeeded()
{
    // Held at zero, since a negative count would make the next begin end at 0 while its request is
    // still open.
    m_pending = std::max(0, m_pending - 1);
    // A page's failure stays up when the other pages answer after it.
    if (m_pending == 0 && !m_failureShown)
        RQProgressHUB::dismiss();
}

void ReportHudCounter::failed(const QString &message)
{
    m_pending = std::max(0, m_pending - 1);
    // An empty message leaves nothing to show: with two requests open, the spinner then stays up
    // for the other one.
    m_failureShown = !message.isEmpty();
    if (m_failureShown)
        RQProgressHUB::showWithText(message);
    else if (m_pending == 0)
        RQProgressHUB::dismiss();
}
