/*
 * Turns the list's pull, a fraction of the control's height, into points for the stretchy header,
 * and drops the states in which the list would be held down for a refresh.
 */
#include "GdEffectHeaderPullControl.h"

#include "GdEffectHeaderView.h"
#include "RQTableView.h"

GdEffectHeaderPullControl::GdEffectHeaderPullControl(GdEffectHeaderView *header)
    : RQRefreshComponent(HeaderKind, {}), m_header(header)
{
    setObjectName(QStringLiteral("GdEffectHeaderPullControl"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setControlHeight(int(GdEffectHeaderView::kRefreshThreshold));
}

void GdEffectHeaderPullControl::setState(int state)
{
    // Let go past the line: the list springs back at once; the header calls its own block.
    if (state == Refreshing || state == WillRefresh) {
        RQRefreshComponent::setState(Idle);
        // The zero goes through the override below, so the header springs back with the list.
        setPullingPercent(0);
        return;
    }
    RQRefreshComponent::setState(state);
}

void GdEffectHeaderPullControl::setPullingPercent(double percent)
{
    RQRefreshComponent::setPullingPercent(percent);
    const RQTableView *list = scrollView();
    // The height is 75, so 0.4 means a pull of 30 points.
    if (m_header)
        m_header->followListPull(percent * controlHeight(), list && list->isDragging());
}

#include "moc_GdEffectHeaderPullControl.cpp"
