#include "RQAlertTextView.h"

#include "PlaceholderTextView.h"
#include "RQAlertButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"
#include "RQTextCounter.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
// Layout of the card, in points.
constexpr int kMargin = 15;
constexpr int kTitleHeight = 22;
constexpr int kTextHeight = 100;
constexpr int kCounterHeight = 16;
constexpr int kButtonHeight = 44;
constexpr int kHeight = kMargin + kTitleHeight + 10 + kTextHeight + 4 + kCounterHeight + 10 + 1 + kButtonHeight;
} // namespace

RQAlertTextView::RQAlertTextView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("RQAlertTextView"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(RQFont::UIFontSizeBig1());
    m_textView = new PlaceholderTextView(this);
    m_textView->setObjectName(QStringLiteral("textView"));
    m_textView->setFont(RQFont::UIFontSizeOften2());
    m_textView->setPlaceholderFont(RQFont::UIFontSizeOften2());
    m_textCountLabel = new QLabel(this);
    m_textCountLabel->setObjectName(QStringLiteral("textCountLabel"));
    m_textCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_textCountLabel->setFont(RQFont::UIFontSizeOften3());
    m_cancelButton = RQAlertButton::buttonWithTitle(QStringLiteral("取消"), RQColor::ordinaryMiddlingColor(), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_okButton = RQAlertButton::buttonWithTitle(QStringLiteral("确定"), RQColor::navigationBarColor(), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    resize(300, kHeight);
    awakeFromNib();
}

void RQAlertTextView::awakeFromNib()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(palette);
    m_textView->setDelegate(this);
    setGeometry(QRectF(x(), y(), RQScreen::mainScreenBounds().width() * 0.9, height()).toRect());
}

void RQAlertTextView::setText(const QString &text, quint64 maxTextCount)
{
    m_textView->setText(text);
    m_maxTextCount = maxTextCount;
    textViewDidChange(m_textView);
}

void RQAlertTextView::textViewDidChange(RQTextView *)
{
    RQTextCounter::refresh(m_textCountLabel, m_textView, m_maxTextCount);
}

void RQAlertTextView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int w = width();
    int y = kMargin;
    m_titleLabel->setGeometry(kMargin, y, w - 2 * kMargin, kTitleHeight);
    y += kTitleHeight + 10;
    m_textView->setGeometry(kMargin, y, w - 2 * kMargin, kTextHeight);
    y += kTextHeight + 4;
    m_textCountLabel->setGeometry(kMargin, y, w - 2 * kMargin, kCounterHeight);
    const int buttonsTop = height() - kButtonHeight;
    m_cancelButton->setGeometry(0, buttonsTop, w / 2, kButtonHeight);
    m_okButton->setGeometry(w / 2 + 1, buttonsTop, w - w / 2 - 1, kButtonHeight);
}

void RQAlertTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect text = m_textView->geometry().adjusted(-1, -1, 0, 0);
    painter.setPen(RQColor::separatorColor());
    painter.drawRect(text);
    const int top = height() - kButtonHeight - 1;
    painter.fillRect(QRect(0, top, width(), 1), RQColor::separatorColor());
    painter.fillRect(QRect(width() / 2, top, 1, kButtonHeight + 1), RQColor::separatorColor());
}

#include "moc_RQAlertTextView.cpp"
