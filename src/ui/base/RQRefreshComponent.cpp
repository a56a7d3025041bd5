#include "RQRefreshComponent.h"

#include "RQTableView.h"

#include <QGraphicsOpacityEffect>
#include <QTimer>

RQRefreshComponent::RQRefreshComponent(Kind kind, std::function<void()> refreshingBlock, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_controlHeight(kind == HeaderKind ? 54 : 44),
      m_refreshingBlock(std::move(refreshingBlock))
{
    resize(width(), m_controlHeight);
}

void RQRefreshComponent::setControlHeight(int height)
{
    m_controlHeight = height;
    resize(width(), height);
    if (m_scrollView)
        scrollView()->refreshControlsChanged();
}

void RQRefreshComponent::setState(int state)
{
    m_state = state;
    if (m_scrollView)
        scrollView()->refreshControlsChanged();
    if (state == Refreshing) {
        setPullingPercent(1.0);
        QTimer::singleShot(0, this, [this] {
            if (m_refreshingBlock)
                m_refreshingBlock();
        });
    }
}

void RQRefreshComponent::setPullingPercent(double percent)
{
    m_pullingPercent = percent;
    if (m_automaticallyChangeAlpha && !isRefreshing()) {
        if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect()))
            effect->setOpacity(std::min(1.0, percent));
    }
}

void RQRefreshComponent::setAutomaticallyChangeAlpha(bool change)
{
    m_automaticallyChangeAlpha = change;
    if (change) {
        auto *effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(isRefreshing() ? 1.0 : std::min(1.0, m_pullingPercent));
        setGraphicsEffect(effect);
    } else {
        setGraphicsEffect(nullptr);
    }
}

void RQRefreshComponent::beginRefreshing()
{
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect()))
        effect->setOpacity(1.0);
    setState(Refreshing);
}

void RQRefreshComponent::endRefreshing()
{
    setState(Idle);
}

void RQRefreshComponent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSubviews();
}

void RQRefreshComponent::setControlHidden(bool hidden)
{
    m_controlHidden = hidden;
    if (m_scrollView)
        scrollView()->refreshControlsChanged();
}

RQTableView *RQRefreshComponent::scrollView() const
{
    return static_cast<RQTableView *>(m_scrollView.data());
}

void RQRefreshComponent::setScrollView(RQTableView *view)
{
    m_scrollView = view;
}

#include "moc_RQRefreshComponent.cpp"
