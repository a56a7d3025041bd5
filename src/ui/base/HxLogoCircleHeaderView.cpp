#include "HxLogoCircleHeaderView.h"

#include "BaseImageView.h"
#include "HxLogoCircleParts.h"
#include "IndicatorView.h"

#include <QLabel>

HxLogoCircleHeaderView::HxLogoCircleHeaderView(std::function<void()> refreshingBlock, QWidget *parent)
    : RQRefreshHeader(std::move(refreshingBlock), parent)
{
    setObjectName(QStringLiteral("HxLogoCircleHeaderView"));
    prepare();
    setState(Idle);
}

void HxLogoCircleHeaderView::prepare()
{
    RQRefreshHeader::prepare();
    setControlHeight(50);
    IndicatorView *logo = nullptr;
    QLabel *label = nullptr;
    HxLogoCircleParts::make(this, controlHeight(), logo, label);
    m_logoImageView = logo;
    m_label = label;
}

void HxLogoCircleHeaderView::placeSubviews()
{
    RQRefreshHeader::placeSubviews();
    HxLogoCircleParts::place(this, m_logoImageView, m_label);
}

void HxLogoCircleHeaderView::setState(int newState)
{
    if (newState == state())
        return;
    RQRefreshHeader::setState(newState);
    HxLogoCircleParts::applyState(newState, m_logoImageView, m_label, QStringLiteral("下拉可以刷新"),
                                  QStringLiteral("松开即可刷新"));
}

void HxLogoCircleHeaderView::setPullingPercent(double percent)
{
    RQRefreshHeader::setPullingPercent(percent);
    if (m_logoImageView)
        m_logoImageView->updateWithPercent(percent);
}

#include "moc_HxLogoCircleHeaderView.cpp"
