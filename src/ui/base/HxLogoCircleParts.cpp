#include "HxLogoCircleParts.h"

#include "IndicatorView.h"
#include "RQFont.h"
#include "RQRefreshComponent.h"

#include <QLabel>

void HxLogoCircleParts::make(QWidget *host, int controlHeight, IndicatorView *&logo, QLabel *&label)
{
    logo = IndicatorView::defaultIndicatorView(host);
    logo->setGeometry(0, 0, controlHeight - 5, controlHeight - 5);
    label = new QLabel(host);
    label->setObjectName(QStringLiteral("refreshStateLabel"));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, logo->circleColor());
    label->setPalette(p);
    label->setFont(RQFont::boldSystemFontOfSize(15));
    label->setAlignment(Qt::AlignCenter);
    logo->raise();
}

void HxLogoCircleParts::place(QWidget *host, IndicatorView *logo, QLabel *label)
{
    if (!label || !logo)
        return;
    label->setGeometry(host->rect());
    const int side = logo->width();
    const QPointF centre(host->width() / 2.0 - 2.0 * side, host->height() / 2.0);
    logo->move(static_cast<int>(centre.x() - side / 2.0), static_cast<int>(centre.y() - side / 2.0));
}

void HxLogoCircleParts::applyState(int state, IndicatorView *logo, QLabel *label, const QString &idleText,
                                   const QString &pullingText)
{
    switch (state) {
    case RQRefreshComponent::Idle:
        label->setText(idleText);
        logo->stopAnimating();
        break;
    case RQRefreshComponent::Pulling:
        label->setText(pullingText);
        break;
    case RQRefreshComponent::Refreshing:
        label->setText(QStringLiteral("努力加载中..."));
        logo->startAnimating();
        break;
    default:
        break;
    }
}
