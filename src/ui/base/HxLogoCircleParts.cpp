#include "HxLogoCircleParts.h"

#include "RQFont.h"
#include "RQRefreshComponent.h"

HxLogoCircleParts::HxLogoCircleParts(QString idleText, QString pullingText)
    : m_idleText(std::move(idleText)), m_pullingText(std::move(pullingText))
{
}

void HxLogoCircleParts::makeParts(QWidget *host, int controlHeight)
{
    auto *logo = IndicatorView::defaultIndicatorView(host);
    logo->setGeometry(0, 0, controlHeight - 5, controlHeight - 5);
    auto *label = new QLabel(host);
    label->setObjectName(QStringLiteral("refreshStateLabel"));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, logo->circleColor());
    label->setPalette(p);
    label->setFont(RQFont::boldSystemFontOfSize(15));
    label->setAlignment(Qt::AlignCenter);
    logo->raise();
    m_logoImageView = logo;
    m_label = label;
}

void HxLogoCircleParts::placeParts(QWidget *host) const
{
    if (!m_label || !m_logoImageView)
        return;
    m_label->setGeometry(host->rect());
    const int side = m_logoImageView->width();
    const QPointF centre(host->width() / 2.0 - 2.0 * side, host->height() / 2.0);
    m_logoImageView->move(static_cast<int>(centre.x() - side / 2.0), static_cast<int>(centre.y() - side / 2.0));
}

void HxLogoCircleParts::applyState(int state) const
{
    if (!m_label || !m_logoImageView)
        return;
    switch (state) {
    case RQRefreshComponent::Idle:
        m_label->setText(m_idleText);
        m_logoImageView->stopAnimating();
        break;
    case RQRefreshComponent::Pulling:
        m_label->setText(m_pullingText);
        break;
    case RQRefreshComponent::Refreshing:
        m_label->setText(QStringLiteral("努力加载中..."));
        m_logoImageView->startAnimating();
        break;
    default:
        break;
    }
}

void HxLogoCircleParts::applyPullingPercent(double percent) const
{
    if (m_logoImageView)
        m_logoImageView->updateWithPercent(percent);
}
