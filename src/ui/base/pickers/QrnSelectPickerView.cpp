/*
 * Lays out the date sheet and paints its separators. The type decides whether the centre title
 * shows and how far apart the button titles stand; the insets chosen for it are turned into style
 * sheet padding. Children cover what their parent paints, so resizeEvent leaves a strip free under
 * the button row for the horizontal line, and the vertical line is drawn only while the title is
 * hidden.
 */
#include "QrnSelectPickerView.h"

#include "RQColor.h"
#include "RQDateWheel.h"
#include "RQFont.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int kButtonWidth = 120;
}

QrnSelectPickerView::QrnSelectPickerView(QWidget *parent)
    : QWidget(parent)
    , m_cancleBtn(new QPushButton(QStringLiteral("取消"), this))
    , m_confirmBtn(new QPushButton(QStringLiteral("确定"), this))
    , m_datePicker(new RQDateWheel(this))
    , m_centerLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("QrnSelectPickerView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(palette);

    m_cancleBtn->setObjectName(QStringLiteral("cancleBtn"));
    m_confirmBtn->setObjectName(QStringLiteral("confirmBtn"));
    m_datePicker->setObjectName(QStringLiteral("datePicker"));
    m_centerLabel->setObjectName(QStringLiteral("centerLabel"));
    // Clicking or tabbing does not move the keyboard focus to these buttons.
    for (QPushButton *button : {m_cancleBtn, m_confirmBtn})
        button->setFocusPolicy(Qt::NoFocus);


    m_centerLabel->setAlignment(Qt::AlignCenter);
    m_centerLabel->setFont(RQFont::UIFontSizeBig1());
    m_centerLabel->hide();
    setTitleInsets(-40, 40);
}

void QrnSelectPickerView::setType(qint64 type)
{
    m_type = type;
    m_centerLabel->hide();
    if (type == 1) {
        setTitleInsets(-80, 80);
        m_cancleBtn->setFont(RQFont::UIFontSizeOften1());
        m_confirmBtn->setFont(RQFont::UIFontSizeOften1());
        m_centerLabel->show();
    } else {
        setTitleInsets(-40, 40);
    }
    // The vertical line depends on the title's visibility, so the sheet has to be painted again.
    update();
}

void QrnSelectPickerView::setTitleInsets(double cancleLeft, double confirmLeft)
{
    m_cancleInsets = RQEdgeInsets{0, cancleLeft, 0, 0};
    m_confirmInsets = RQEdgeInsets{0, confirmLeft, 0, 0};
    // The padding is derived from the stored insets, so the style is applied after both are set.
    applyButtonStyle();
}

void QrnSelectPickerView::applyButtonStyle()
{
    // A negative left inset pulls the centred title towards the left edge: the same as padding
    // on the right; a positive one pushes it right.
    auto style = [](const RQEdgeInsets &insets, const QColor &color) {
        // In a button 120 wide, an inset of -40 gives 40 of padding on the right: the title is
        // centred in the remaining 80, at 40 instead of 60. An inset of 80 leaves 40 on the right
        // and centres it at 100.
        const int left = insets.left > 0 ? qRound(insets.left) : 0;
        const int right = insets.left < 0 ? qRound(-insets.left) : 0;
        return QStringLiteral("QPushButton { background: transparent; border: none; color: %1;"
                              " padding-left: %2px; padding-right: %3px; }")
            .arg(color.name())
            .arg(left)
            .arg(right);
    };
    m_cancleBtn->setStyleSheet(style(m_cancleInsets, RQColor::ordinaryDeepColor()));
    m_confirmBtn->setStyleSheet(style(m_confirmInsets, RQColor::navigationBarColor()));
}

void QrnSelectPickerView::resizeEvent(QResizeEvent *)
{
    const int w = width();
    m_cancleBtn->setGeometry(0, 0, kButtonWidth, kBarHeight);
    m_confirmBtn->setGeometry(w - kButtonWidth, 0, kButtonWidth, kBarHeight);
    // A sheet 375 wide leaves 375 - 240 = 135 for the title; on one narrower than both buttons the
    // width stops at 0 instead of going negative.
    m_centerLabel->setGeometry(kButtonWidth, 0, qMax(0, w - 2 * kButtonWidth), kBarHeight);
    // The extra pixel keeps the wheel from covering the horizontal line, which starts at
    // kBarHeight.
    const int wheelTop = kBarHeight + 1;
    m_datePicker->setGeometry(10, wheelTop, qMax(0, w - 20), qMax(0, height() - wheelTop));
}

void QrnSelectPickerView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), RQColor::whiteColor());
    painter.fillRect(horizontalLineRect(), RQColor::separatorColor());
    if (const QRectF vertical = verticalLineRect(); !vertical.isEmpty())
        painter.fillRect(vertical, RQColor::separatorColor());
}

QRectF QrnSelectPickerView::horizontalLineRect() const
{
    return QRectF(0, kBarHeight, width(), m_lineHeight);
}

// isVisibleTo asks whether the label would show along with this sheet, so the answer also holds
// while the sheet itself is not on screen.
QRectF QrnSelectPickerView::verticalLineRect() const
{
    // Between the two buttons, where the centre title would otherwise stand.
    if (m_centerLabel->isVisibleTo(this))
        return QRectF();
    // For a width of 375 the line stands at x = (375 - 1) / 2 = 187 and runs from y = 12 for 44 -
    // 24 = 20.
    return QRectF((width() - m_lineWidth) / 2, kVerticalLineMargin, m_lineWidth, kBarHeight - 2 * kVerticalLineMargin);
}

#include "moc_QrnSelectPickerView.cpp"
