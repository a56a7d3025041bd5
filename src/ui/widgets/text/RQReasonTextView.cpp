/*
 * Combines a caption, a multi-line input, a counter, a clear button and a divider into one form
 * field. The field makes itself the input's delegate, so edits arrive in textViewDidChange, which
 * updates the clear button and the counter before telling the field's own delegate. Setting or
 * clearing the text from code calls the same method directly. Children are placed by hand in
 * resizeEvent, without a Qt layout.
 */
#include "RQReasonTextView.h"

#include "PlaceholderTextView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQTextCounter.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {
// The role decides what is coloured: Window for a background, which shows only where auto-fill is
// on, WindowText for a label and Text for typed text.
void setTextColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// Layout of the field, in points.
constexpr int kMargin = 15;
constexpr int kCaptionWidth = 80;
constexpr int kRowTop = 12;
constexpr int kCounterHeight = 15;
constexpr int kClearSize = 22;
} // namespace

RQReasonTextView::RQReasonTextView(QWidget *parent) : BaseView(parent)
{
    setAutoFillBackground(true);
    setTextColor(this, QPalette::Window, RQColor::whiteColor());
    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    m_leftLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_textView = new PlaceholderTextView(this);
    m_textView->setObjectName(QStringLiteral("textView"));
    m_textCountLabel = new QLabel(this);
    m_textCountLabel->setObjectName(QStringLiteral("textCountLabel"));
    m_textCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_textCountLabel->setFont(RQFont::UIFontSizeOften3());
    m_bottomDivLine = new QWidget(this);
    m_bottomDivLine->setObjectName(QStringLiteral("bottomDivLine"));
    m_bottomDivLine->setAutoFillBackground(true);
    m_clearButton = new QPushButton(this);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    // Without focus of its own, the button leaves the cursor in the input when it is clicked, so
    // typing can go on.
    m_clearButton->setFocusPolicy(Qt::NoFocus);
    m_clearButton->setFlat(true);
    m_clearButton->setIcon(QIcon(RQImage::pixmapNamed(QStringLiteral("RQReasonClear"))));
    m_clearButton->setIconSize(QSize(16, 16));
    m_clearButton->hide();
    connect(m_clearButton, &QPushButton::clicked, this, &RQReasonTextView::clearButtonClick);
    // Must come last, since it uses the input, the caption and the divider created above.
    awakeFromNib();
}

void RQReasonTextView::awakeFromNib()
{
    // Of the input's delegate messages, only text changes are passed on to the field's own
    // delegate.
    m_textView->setDelegate(this);
    applyTextSize(16);
    setTextColor(m_leftLabel, QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    setTextColor(m_textView, QPalette::Text, RQColor::importantBlackColor());
    setDivLineColor(RQColor::separatorColor());
}

void RQReasonTextView::applyTextSize(double points)
{
    const QFont font = RQFont::UIFontOfSize(points);
    m_leftLabel->setFont(font);
    // The input keeps its placeholder font apart from its text font, so both have to be set to
    // stay alike.
    m_textView->setPlaceholderFont(font);
    m_textView->setFont(font);
}

void RQReasonTextView::setDivLineColor(const QColor &color)
{
    setTextColor(m_bottomDivLine, QPalette::Window, color);
}

void RQReasonTextView::setLeftTitleText(const QString &text)
{
    m_leftLabel->setText(text);
}

void RQReasonTextView::setTextCountLabelHidden(bool hidden)
{
    m_textCountLabel->setHidden(hidden);
}

void RQReasonTextView::setBottomDivLineHidden(bool hidden)
{
    m_bottomDivLine->setHidden(hidden);
}

void RQReasonTextView::setText(const QString &text, quint64 maxTextCount)
{
    m_textView->setText(text);
    // The limit is stored before textViewDidChange runs below, so the counter is refreshed against
    // the new limit and not the previous one.
    m_maxTextCount = maxTextCount;
    // With the caption "原因" and a limit of 50 this gives "请填写您的原因, 50字以内". A caption changed later
    // does not alter it until setText runs again.
    m_textView->setPlaceholder(QStringLiteral("请填写您的%1, %2字以内").arg(m_leftLabel->text()).arg(maxTextCount));
    textViewDidChange(m_textView);
}

void RQReasonTextView::textViewDidChange(RQTextView *textView)
{
    const qsizetype length = m_textView->toPlainText().size();
    textViewTextLengthChange(length);
    RQTextCounter::refresh(m_textCountLabel, m_textView, m_maxTextCount);
    // The delegate is a plain pointer that this class does not own; it must be reset with
    // setDelegate(nullptr) if it is destroyed before the field.
    if (m_delegate)
        m_delegate->textViewDidChange(m_textView);
}

void RQReasonTextView::textViewTextLengthChange(qsizetype length)
{
    // setClearButtonType only stores the type, so a new one shows its effect the next time this
    // runs, at the latest with the next text change.
    switch (m_clearButtonType) {
    case ClearButtonWhileText:
        m_clearButton->setVisible(length > 0);
        break;
    case ClearButtonAlways:
        m_clearButton->setVisible(true);
        break;
    default:
        m_clearButton->setVisible(false);
        break;
    }
}

void RQReasonTextView::clearButtonClick()
{
    m_textView->setText(QString());
    // Runs the update with a length of 0, which hides a button of type ClearButtonWhileText; the
    // limit and the placeholder stay as they were.
    textViewDidChange(m_textView);
}

void RQReasonTextView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int W = width();
    const int H = height();
    m_leftLabel->setGeometry(kMargin, kRowTop, kCaptionWidth, 24);
    // At 375 by 120 the input starts at 15 + 80 + 5 = 100 and ends at 375 - 15 - 22 - 4 = 334,
    // which leaves 4 points before the clear button at 338.
    const int inputLeft = kMargin + kCaptionWidth + 5;
    const int inputRight = W - kMargin - kClearSize - 4;
    m_textView->setGeometry(inputLeft, kRowTop - 2, inputRight - inputLeft, H - kRowTop - kCounterHeight - 10);
    m_clearButton->setGeometry(W - kMargin - kClearSize, kRowTop, kClearSize, kClearSize);
    // At a height of 120 the input ends at 10 + 83 = 93 and the counter spans 99 to 114, clear of
    // the divider at 119. The counter runs on below the clear button to the right margin.
    m_textCountLabel->setGeometry(inputLeft, H - kCounterHeight - 6, W - kMargin - inputLeft, kCounterHeight);
    m_bottomDivLine->setGeometry(0, H - 1, W, 1);
}

#include "moc_RQReasonTextView.cpp"
