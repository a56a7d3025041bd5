#include "RQFlightComfirmInfoReasonCell.h"

#include "PlaceholderTextView.h"
#include "RQFont.h"
#include "XKeyboardInputAccessoryView.h"

RQFlightComfirmInfoReasonCell::RQFlightComfirmInfoReasonCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_leftLabel = new QLabel(QStringLiteral("出差事由"), this);
    m_leftLabel->setObjectName(QStringLiteral("reasonTitle"));
    m_leftLabel->setFont(RQFont::UIFontOfSize(15));
    m_textView = new PlaceholderTextView(this);
    m_textView->setObjectName(QStringLiteral("reasonTextView"));
    m_textView->setFrameShape(QFrame::NoFrame);
    // The reason reads at 15 points, its caption's size on the 375-point screen.
    m_textView->setFont(RQFont::systemFontOfSize(15));
    m_textView->setInputAccessoryView(XKeyboardInputAccessoryView::defaultKeyboardInputAccessoryView());
    m_textCountLabel = new QLabel(this);
    m_textCountLabel->setObjectName(QStringLiteral("reasonCounter"));
    m_textCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_textView, &QPlainTextEdit::textChanged, this, &RQFlightComfirmInfoReasonCell::textViewDidChange);
}

void RQFlightComfirmInfoReasonCell::setText(const QString &text, quint64 maxTextCount)
{
    m_maxTextCount = maxTextCount;
    m_textView->setPlaceholder(QStringLiteral("请填写您的出差事由, %1字以内").arg(maxTextCount));
    const QSignalBlocker quiet(m_textView);
    m_textView->setText(text);
    const QString shown = m_textView->text();
    m_textCountLabel->setText(QStringLiteral("%1/%2").arg(shown.size()).arg(m_maxTextCount));
    m_textCountLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(quint64(shown.size()) > m_maxTextCount ? "red" : "#555555"));
}

void RQFlightComfirmInfoReasonCell::textViewDidChange()
{
    const QString text = m_textView->text();
    // While an input method composes, the counter waits for the committed text.
    if (!m_textView->hasMarkedText())
        m_textCountLabel->setText(QStringLiteral("%1/%2").arg(text.size()).arg(m_maxTextCount));
    m_textCountLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(quint64(text.size()) > m_maxTextCount ? "red" : "#555555"));
    if (m_textDidChange)
        m_textDidChange(text);
}

void RQFlightComfirmInfoReasonCell::layoutSubviews()
{
    const int w = width();
    m_leftLabel->setGeometry(15, 8, 100, 20);
    m_textView->setGeometry(110, 4, w - 125, 62);
    m_textCountLabel->setGeometry(w - 115, 68, 100, 18);
}

#include "moc_RQFlightComfirmInfoReasonCell.cpp"
