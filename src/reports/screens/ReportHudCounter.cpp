#include "ReportHudCounter.h"

#include "RQProgressHUB.h"

void ReportHudCounter::begin(const QString &loadingText, bool blockTouches)
{
    ++m_pending;
    if (blockTouches)
        RQProgressHUB::showNoInteractionsLoadingWithText(loadingText);
    else
        RQProgressHUB::showLoadingWithText(loadingText);
}

void ReportHudCounter::succeeded()
{
    m_pending = std::max(0, m_pending - 1);
    if (m_pending == 0)
        RQProgressHUB::dismiss();
}

void ReportHudCounter::failed(const QString &message)
{
    m_pending = std::max(0, m_pending - 1);
    RQProgressHUB::showWithText(message);
}
