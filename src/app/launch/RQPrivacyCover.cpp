#include "RQPrivacyCover.h"

#include "RQAlertAnimation.h"
#include "RQImageTransform.h"

#include <QPainter>
#include <QPointer>

namespace {
constexpr double kPrivacyFadeSeconds = 0.5;
}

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
    RQPrivacyCover *cover = coverOfWindow(window);
    if (!show) {
        if (!cover || cover->m_leaving)
            return;
        cover->m_leaving = true;
        if (RQAlertAnimation::durationMs(kPrivacyFadeSeconds) <= 0) {
            delete cover;
            return;
        }
        QPointer<RQPrivacyCover> guard(cover);
        // A fade turned around before its end replaces this one, and with it this ending.
        RQAlertAnimation::fade(cover, RQAlertAnimation::opacity(cover), 0, kPrivacyFadeSeconds, [guard] {
            if (guard && guard->m_leaving)
                guard->deleteLater();
        });
        return;
    }
    double from = 0;
    if (cover) {
        if (!cover->m_leaving)
            return;
        from = RQAlertAnimation::opacity(cover);
    } else {
        const QImage snapshot = window->grab().toImage();
        cover = new RQPrivacyCover(window, RQImageTransform::blurredImage(snapshot, 0.6));
    }
    cover->m_leaving = false;
    cover->setGeometry(window->rect());
    cover->raise();
    cover->show();
    RQAlertAnimation::fade(cover, from, 1, kPrivacyFadeSeconds);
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

#include "moc_RQPrivacyCover.cpp"
