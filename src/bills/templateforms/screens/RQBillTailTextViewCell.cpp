#include "RQBillTailTextViewCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>

RQBillTailTextViewCell::RQBillTailTextViewCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("RQBillTailTextViewCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_headLabel->installEventFilter(this);
    m_textView = new QPlainTextEdit(this);
    m_textView->setObjectName(QStringLiteral("tailTextView"));
    m_textView->setFont(RQFont::UIFontOfSize(15));
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setTabChangesFocus(true);
    connect(m_textView, &QPlainTextEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        const QString text = m_textView->toPlainText();
        refreshCounter();
        if (m_changeText)
            m_changeText(this, text);
    });
}

void RQBillTailTextViewCell::setMaxTextCount(qint64 count)
{
    m_maxTextCount = count;
    if (!m_countLabel) {
        m_countLabel = new QLabel(this);
        m_countLabel->setObjectName(QStringLiteral("textCountLabel"));
        m_countLabel->setFont(RQFont::UIFontOfSize(12));
        m_countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_countLabel->show();
    }
    refreshCounter();
    layoutCounter();
}

void RQBillTailTextViewCell::refreshCounter()
{
    if (!m_countLabel)
        return;
    // The document holds no text an input method is still composing, so the count waits for it.
    const qint64 length = m_textView->toPlainText().size();
    m_countLabel->setText(QStringLiteral("%1/%2").arg(length).arg(m_maxTextCount));
    QPalette palette = m_countLabel->palette();
    palette.setColor(QPalette::WindowText, length > m_maxTextCount ? RQColor::redTextColor() : RQColor::ordinaryDeepColor());
    m_countLabel->setPalette(palette);
}

void RQBillTailTextViewCell::layoutCounter()
{
    if (m_countLabel)
        m_countLabel->setGeometry(115, qMax(0, height() - 20), qMax(0, width() - 130), 18);
}

void RQBillTailTextViewCell::setLeftContent(const QString &name)
{
    m_headLabel->setText(name);
    setPlaceholder(name.isEmpty() ? QString() : QStringLiteral("请填写") + name);
}

void RQBillTailTextViewCell::setPlaceholder(const QString &placeholder)
{
    m_textView->setPlaceholderText(placeholder);
    paintPlaceholder();
}

void RQBillTailTextViewCell::paintPlaceholder()
{
    QPalette palette = m_textView->palette();
    palette.setColor(QPalette::PlaceholderText, m_headLabel->palette().color(QPalette::WindowText));
    m_textView->setPalette(palette);
}

bool RQBillTailTextViewCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_headLabel && event->type() == QEvent::PaletteChange)
        paintPlaceholder();
    return BaseTableViewCell::eventFilter(watched, event);
}

void RQBillTailTextViewCell::setText(const QString &text)
{
    if (m_textView->toPlainText() == text)
        return;
    m_filling = true;
    m_textView->setPlainText(text);
    m_filling = false;
    refreshCounter();
}

void RQBillTailTextViewCell::resizeEvent(QResizeEvent *event)
{
    BaseTableViewCell::resizeEvent(event);
    m_headLabel->setGeometry(15, 0, 90, 44);
    const int counter = m_countLabel ? 18 : 0;
    m_textView->setGeometry(115, 6, qMax(0, width() - 130), qMax(0, height() - 12 - counter));
    layoutCounter();
}

#include "moc_RQBillTailTextViewCell.cpp"
