#include "FullScreenView.h"

#include "RQAlertAnimation.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQKeyWindow.h"
#include "RQScreen.h"
#include "RQStringSize.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QTextEdit>

FullScreenView::FullScreenView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FullScreenView"));
    hide();
}

FullScreenView *FullScreenView::showWithText(const QString &text)
{
    auto *view = new FullScreenView();
    view->initilizer();
    view->setContentText(text);
    view->show();
    return view;
}

void FullScreenView::initilizer()
{
    if (m_textView)
        return;
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(palette);
    m_textView = new QTextEdit(this);
    m_textView->setObjectName(QStringLiteral("textView"));
    m_textView->setGeometry(0, 0, 0, 0);
    m_textView->setFont(RQFont::boldSystemFontOfSize(22));
    m_textView->setReadOnly(true);
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setAlignment(Qt::AlignCenter);
    m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A tap on the text closes the page too.
    m_textView->viewport()->installEventFilter(this);
}

void FullScreenView::setContentText(const QString &text)
{
    initilizer();
    m_contentText = text;
    m_textView->setPlainText(text);
    QTextCursor cursor(m_textView->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    cursor.mergeBlockFormat(centred);
    m_textView->document()->setDocumentMargin(0);

    const QRectF screen = RQScreen::mainScreenBounds();
    const double W = screen.width(), H = screen.height();
    double h = RQStringSize::heightWithFont(text, m_textView->font(), W - 10);
    m_scrollEnabled = h + 20 > H - 20;
    if (m_scrollEnabled)
        h = H - 40;
    m_textView->setVerticalScrollBarPolicy(m_scrollEnabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_textView->setContentsMargins(0, 10, 0, 10);
    m_textView->setGeometry(QRectF(10, (H - 40 - h) / 2 + 20, W - 10, h + 20).toRect());
}

void FullScreenView::show()
{
    if (m_shown)
        return;
    QWidget *window = RQKeyWindow::keyWindow();
    if (!window)
        return;
    m_shown = true;
    setGeometry(RQScreen::mainScreenBounds().toRect());
    // Revealed: what the window showed lies over the page and slides away to the right over
    // half a second, uncovering the page, which is there whole from the start.
    const int ms = RQAlertAnimation::durationMs(0.5);
    QPixmap before = ms > 0 ? window->grab(geometry()) : QPixmap();
    setParent(window);
    setProperty("tag", kTag);
    QWidget::show();
    raise();
    if (!before.isNull()) {
        auto *cover = new QLabel(this);
        cover->setObjectName(QStringLiteral("revealCover"));
        cover->setAttribute(Qt::WA_TransparentForMouseEvents);
        cover->setPixmap(before);
        cover->setScaledContents(true);
        cover->setGeometry(rect());
        cover->show();
        auto *slide = new QPropertyAnimation(cover, "pos", cover);
        slide->setDuration(ms);
        slide->setEasingCurve(QEasingCurve::InOutQuad);
        slide->setStartValue(QPoint(0, 0));
        slide->setEndValue(QPoint(width(), 0));
        connect(slide, &QPropertyAnimation::finished, cover, &QObject::deleteLater);
        slide->start();
    }
    RQKeyWindow::endEditing();
}

void FullScreenView::disMiss()
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    RQAlertAnimation::fade(this, 1, 0, 0.5);
    RQAlertAnimation::after(0.5, this, [this]() {
        hide();
        setParent(nullptr);
        deleteLater();
    });
}

bool FullScreenView::endsTap(const QPointF &globalRelease) const
{
    return m_pressed && (globalRelease - m_pressedAt).manhattanLength() < QApplication::startDragDistance();
}

void FullScreenView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressedAt = event->globalPosition();
    }
    QWidget::mousePressEvent(event);
}

void FullScreenView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && endsTap(event->globalPosition()))
        disMiss();
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

bool FullScreenView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonPress) {
                m_pressed = true;
                m_pressedAt = mouse->globalPosition();
            } else {
                if (endsTap(mouse->globalPosition()))
                    disMiss();
                m_pressed = false;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_FullScreenView.cpp"
