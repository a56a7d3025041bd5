#include "HxLogoCircleHeaderView.h"

HxLogoCircleHeaderView::HxLogoCircleHeaderView(std::function<void()> refreshingBlock, QWidget *parent)
    : RQRefreshHeader(std::move(refreshingBlock), parent),
      HxLogoCircleParts(QStringLiteral("下拉可以刷新"), QStringLiteral("松开即可刷新"))
{
    setObjectName(QStringLiteral("HxLogoCircleHeaderView"));
    prepare();
    setState(Idle);
}

void HxLogoCircleHeaderView::prepare()
{
    RQRefreshHeader::prepare();
    setControlHeight(50);
    makeParts(this, controlHeight());
}

void HxLogoCircleHeaderView::placeSubviews()
{
    RQRefreshHeader::placeSubviews();
    placeParts(this);
}

void HxLogoCircleHeaderView::setState(int newState)
{
    if (newState == state())
        return;
    RQRefreshHeader::setState(newState);
    applyState(newState);
}

void HxLogoCircleHeaderView::setPullingPercent(double percent)
{
    RQRefreshHeader::setPullingPercent(percent);
    applyPullingPercent(percent);
}

#include "moc_HxLogoCircleHeaderView.cpp"
