#include "HxLogoCircleFooterView.h"

#include "BaseImageView.h"
#include "IndicatorView.h"
#include "RQFont.h"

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
    m_logoImageView = IndicatorView::defaultIndicatorView(this);
    m_logoImageView->setGeometry(0, 0, controlHeight() - 5, controlHeight() - 5);
    // Only the turning circle shows at the end of a list.
    m_logoImageView->logoImageView()->hide();
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("refreshStateLabel"));
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, m_logoImageView->circleColor());
    m_label->setPalette(p);
    m_label->setFont(RQFont::boldSystemFontOfSize(15));
    m_label->setAlignment(Qt::AlignCenter);
    m_logoImageView->raise();
}

void HxLogoCircleFooterView::placeSubviews()
{
    RQRefreshBackFooter::placeSubviews();
    if (!m_label || !m_logoImageView)
        return;
    m_label->setGeometry(rect());
    const int side = m_logoImageView->width();
    const QPointF centre(width() / 2.0 - 2.0 * side, height() / 2.0);
    m_logoImageView->move(static_cast<int>(centre.x() - side / 2.0), static_cast<int>(centre.y() - side / 2.0));
}

void HxLogoCircleFooterView::setState(int newState)
{
    if (newState == state())
        return;
    RQRefreshBackFooter::setState(newState);
    switch (newState) {
    case Idle:
        m_label->setText(QStringLiteral("上拉可以加载更多"));
        m_logoImageView->stopAnimating();
        break;
    case Pulling:
        m_label->setText(QStringLiteral("松开即可加载更多"));
        break;
    case Refreshing:
        m_label->setText(QStringLiteral("努力加载中..."));
        m_logoImageView->startAnimating();
        break;
    default:
        break;
    }
}

void HxLogoCircleFooterView::setPullingPercent(double percent)
{
    RQRefreshBackFooter::setPullingPercent(percent);
    if (m_logoImageView)
        m_logoImageView->updateWithPercent(percent);
}
