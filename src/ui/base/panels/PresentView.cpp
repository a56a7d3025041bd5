#include "PresentView.h"

#include "RQAlertAnimation.h"
#include "RQColor.h"
#include "RQKeyWindow.h"
#include "RQScreen.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr double kBackgroundAlpha = 0.3;
}

PresentView::PresentView(QWidget *parent) : BaseView(parent)
{
    resize(qRound(RQScreen::mainScreenBounds().width()), height());
    initilizer();
}

PresentView::PresentView(const QRect &frame, QWidget *parent) : BaseView(parent)
{
    setGeometry(frame);
    initilizer();
}

PresentView::~PresentView()
{
    delete m_backgroundView;
}

void PresentView::initilizer()
{
    setAttribute(Qt::WA_DeleteOnClose);
    hide();
    auto *background = new QWidget();
    background->setObjectName(QStringLiteral("backgroundView"));
    QWidget *window = RQKeyWindow::keyWindow();
    background->setGeometry(window ? window->rect() : RQScreen::mainScreenBounds().toRect());
    background->installEventFilter(this);
    m_backgroundView = background;
}

void PresentView::show()
{
    if (m_shown)
        return;
    QWidget *window = RQKeyWindow::keyWindow();
    if (!window || !m_backgroundView)
        return;
    m_shown = true;
    ++m_showCount;
    setGraphicsEffect(nullptr);

    m_backgroundView->setParent(window);
    m_backgroundView->setGeometry(window->rect());
    m_backgroundView->setProperty("tag", kBackgroundTag);
    m_backgroundView->show();
    m_backgroundView->raise();

    setParent(window);
    setProperty("tag", kTag);
    const int bottom = qRound(RQScreen::mainScreenBounds().height());
    setGeometry(0, bottom - height(), width(), height());
    QWidget::show();
    raise();
    RQKeyWindow::endEditing();
    slide(bottom, bottom - height());
}

void PresentView::disMiss()
{
    if (!m_shown)
        return;
    m_shown = false;
    if (m_backgroundView) {
        m_backgroundView->hide();
        m_backgroundView->setParent(nullptr);
    }
    slide(y(), y() + height());
    const quint64 shownAs = m_showCount;
    RQAlertAnimation::after(kSlideSeconds, this, [this, shownAs] {
        // Shown again while it was leaving: it stays.
        if (m_shown || shownAs != m_showCount)
            return;
        QWidget::hide();
        emit dismissed();
        if (testAttribute(Qt::WA_DeleteOnClose))
            deleteLater();
    });
}

void PresentView::slide(int fromY, int toY)
{
    const int ms = RQAlertAnimation::durationMs(kSlideSeconds);
    if (ms <= 0) {
        move(x(), toY);
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(fromY);
    animation->setEndValue(toY);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { move(x(), value.toInt()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PresentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), RQColor::whiteColor());
}

bool PresentView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_backgroundView) {
        if (event->type() == QEvent::Paint) {
            QPainter painter(m_backgroundView);
            QColor dim = RQColor::blackColor();
            dim.setAlphaF(kBackgroundAlpha);
            painter.fillRect(m_backgroundView->rect(), dim);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            disMiss();
            return true;
        }
    }
    return BaseView::eventFilter(watched, event);
}

#include "moc_PresentView.cpp"
