#include "HxLogoCircleFooterView.h"

#include "BaseImageView.h"
#include "HxLogoCircleParts.h"
#include "IndicatorView.h"

#include <QLabel>

HxLogoCircleFooterView::HxLogoCircleFooterView(std::function<void()> refreshingBlock, QWidget *parent)
    : RQRefreshBackFooter(std::move(refreshingBlock), parent)
{
    setObjectName(QStringLiteral("HxLogoCircleFooterView"));
    prepare();
    setState(Idle);
}

void HxLogoCircleFooterView::prepare()
{
    RQRefreshBackFooter::prepare();
    IndicatorView *logo = nullptr;
    QLabel *label = nullptr;
    HxLogoCircleParts::make(this, controlHeight(), logo, label);
    m_logoImageView = logo;
    m_label = label;
    // Only the turning circle shows at the end of a list.
    m_logoImageView->logoImageView()->hide();
}

void HxLogoCircleFooterView::placeSubviews()
{
    RQRefreshBackFooter::placeSubviews();
    HxLogoCircleParts::place(this, m_logoImageView, m_label);
}

void HxLogoCircleFooterView::setState(int newState)
{
    if (newState == state())
        return;
    RQRefreshBackFooter::setState(newState);
    HxLogoCircleParts::applyState(newState, m_logoImageView, m_label, QStringLiteral("上拉可以加载更多"),
                                  QStringLiteral("松开即可加载更多"));
}

void HxLogoCircleFooterView::setPullingPercent(double percent)
{
    RQRefreshBackFooter::setPullingPercent(percent);
    if (m_logoImageView)
        m_logoImageView->updateWithPercent(percent);
}

#include "moc_HxLogoCircleFooterView.cpp"
