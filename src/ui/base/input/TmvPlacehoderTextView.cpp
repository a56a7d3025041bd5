#include "TmvPlacehoderTextView.h"

#include "RQColor.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextOption>

TmvPlacehoderTextView::TmvPlacehoderTextView(QWidget *parent) : RQTextView(parent)
{
    setUpPlaceholderView();
}

void TmvPlacehoderTextView::setUpPlaceholderView()
{
    auto *view = new QPlainTextEdit(this);
    view->setObjectName(QStringLiteral("placeholderView"));
    view->setReadOnly(true);
    view->setFocusPolicy(Qt::NoFocus);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    view->viewport()->setAutoFillBackground(false);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Text, QColor(Qt::red)); // the platform's named red
    palette.setColor(QPalette::Base, RQColor::clearColor());
    view->setPalette(palette);
    view->setFont(font());
    view->document()->setDocumentMargin(document()->documentMargin());
    m_placeholderView = view;
    layOutPlaceholderView();
    connect(this, &QPlainTextEdit::textChanged, this, &TmvPlacehoderTextView::textDidChange);
    textDidChange();
}

QString TmvPlacehoderTextView::placeholder() const
{
    return m_placeholderView ? m_placeholderView->toPlainText() : QString();
}

void TmvPlacehoderTextView::setPlaceholder(const QString &placeholder)
{
    if (m_placeholderView)
        m_placeholderView->setPlainText(placeholder);
}

void TmvPlacehoderTextView::textDidChange()
{
    if (m_placeholderView)
        m_placeholderView->setHidden(!toPlainText().isEmpty());
}

void TmvPlacehoderTextView::setTextAlignment(Qt::Alignment alignment)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
    if (m_placeholderView)
        m_placeholderView->document()->setDefaultTextOption(option);
}

void TmvPlacehoderTextView::setContentInset(const QMargins &inset)
{
    // Around the text area, inside the frame; the placeholder follows the area.
    setViewportMargins(inset);
    layOutPlaceholderView();
}

void TmvPlacehoderTextView::layOutPlaceholderView()
{
    // Exactly over the input's text area: inside its frame, insets and scroll bar, which the
    // placeholder, drawing no frame of its own, has none of.
    if (m_placeholderView)
        m_placeholderView->setGeometry(viewport()->geometry());
}

void TmvPlacehoderTextView::setContentOffset(int offset)
{
    verticalScrollBar()->setValue(offset);
    if (m_placeholderView)
        m_placeholderView->verticalScrollBar()->setValue(offset);
}

void TmvPlacehoderTextView::setTextContainerInset(double inset)
{
    document()->setDocumentMargin(inset);
    if (m_placeholderView)
        m_placeholderView->document()->setDocumentMargin(inset);
}

void TmvPlacehoderTextView::resizeEvent(QResizeEvent *event)
{
    RQTextView::resizeEvent(event);
    layOutPlaceholderView();
}

bool TmvPlacehoderTextView::viewportEvent(QEvent *event)
{
    const bool handled = RQTextView::viewportEvent(event);
    // A frame, inset or scroll bar set later moves the text area.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        layOutPlaceholderView();
    return handled;
}

void TmvPlacehoderTextView::changeEvent(QEvent *event)
{
    RQTextView::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_placeholderView)
        m_placeholderView->setFont(font());
}

#include "moc_TmvPlacehoderTextView.cpp"
