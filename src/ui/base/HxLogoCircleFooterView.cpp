#include "HxLogoCircleFooterView.h"

#include "BaseImageView.h"

HxLogoCircleFooterView::HxLogoCircleFooterView(std::function<void()> refreshingBlock, QWidget *parent)
    : RQRefreshBackFooter(std::move(refreshingBlock), parent),
      HxLogoCircleParts(QStringLiteral("上拉可以加载更多"), QStringLiteral("松开即可加载更多"))
{
    setObjectName(QStringLiteral("HxLogoCircleFooterView"));
    prepare();
    setState(Idle);
}

void HxLogoCircleFooterView::prepare()
{
    RQRefreshBackFooter::prepare();
    makeParts(this, controlHeight());
    // Only the turning circle shows at the end of a list.
    logoImageView()->logoImageView()->hide();
}

void HxLogoCircleFooterView::placeSubviews()
{
    RQRefreshBackFooter::placeSubviews();
    placeParts(this);
}

void HxLogoCircleFooterView::setState(int newState)
{
    if (newState == state())
        return;
    RQRefreshBackFooter::setState(newState);
    applyState(newState);
}

void HxLogoCircleFooterView::setPullingPercent(double percent)
{
    RQRefreshBackFooter::setPullingPercent(percent);
    applyPullingPercent(percent);
}

#include "moc_HxLogoCircleFooterView.cpp"
