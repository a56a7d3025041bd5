#include "RQPrivacyCover.h"

#include "RQImageTransform.h"

#include <QPainter>

RQPrivacyCover::RQPrivacyCover(QWidget *window, const QImage &blurred) : QWidget(window), m_blurred(blurred)
{
    setObjectName(QStringLiteral("privacyBlurView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(window->rect());
}

RQPrivacyCover *RQPrivacyCover::coverOfWindow(QWidget *window)
{
    if (!window)
        return nullptr;
    return window->findChild<RQPrivacyCover *>(QString(), Qt::FindDirectChildrenOnly);
}

void RQPrivacyCover::showOnWindow(QWidget *window, bool show)
{
    if (!window)
        return;
    RQPrivacyCover *existing = coverOfWindow(window);
    if (!show) {
        delete existing;
        return;
    }
    if (existing)
        return;
    const QImage snapshot = window->grab().toImage();
    auto *cover = new RQPrivacyCover(window, RQImageTransform::blurredImage(snapshot, 0.6));
    cover->raise();
    cover->show();
}

void RQPrivacyCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255));
    if (!m_blurred.isNull())
        painter.drawImage(rect(), m_blurred);
    // A light veil keeps sharp edges of the blurred picture from showing through.
    painter.fillRect(rect(), QColor(255, 255, 255, 90));
}
