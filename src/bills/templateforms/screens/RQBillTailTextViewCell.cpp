#include "RQBillTailTextViewCell.h"

#include "RQFont.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

RQBillTailTextViewCell::RQBillTailTextViewCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("RQBillTailTextViewCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_textView = new QPlainTextEdit(this);
    m_textView->setObjectName(QStringLiteral("tailTextView"));
    m_textView->setFont(RQFont::UIFontOfSize(15));
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setTabChangesFocus(true);
    connect(m_textView, &QPlainTextEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        QString text = m_textView->toPlainText();
        if (m_maxCount > 0 && text.size() > m_maxCount) {
            text.truncate(int(m_maxCount));
            m_filling = true;
            m_textView->setPlainText(text);
            m_textView->moveCursor(QTextCursor::End);
            m_filling = false;
        }
        if (m_changeText)
            m_changeText(this, text);
    });
}

void RQBillTailTextViewCell::setLeftContent(const QString &name)
{
    m_headLabel->setText(name);
    m_textView->setPlaceholderText(name.isEmpty() ? QString() : QStringLiteral("请填写") + name);
}

void RQBillTailTextViewCell::setText(const QString &text)
{
    if (m_textView->toPlainText() == text)
        return;
    m_filling = true;
    m_textView->setPlainText(text);
    m_filling = false;
}

void RQBillTailTextViewCell::resizeEvent(QResizeEvent *event)
{
    BaseTableViewCell::resizeEvent(event);
    m_headLabel->setGeometry(15, 0, 90, 44);
    m_textView->setGeometry(115, 6, qMax(0, width() - 130), qMax(0, height() - 12));
}

#include "moc_RQBillTailTextViewCell.cpp"
