/*
 * Asks where the flow goes after an added signer and whether to keep that signer as a frequent
 * one. The buttons' selected states are the only store of the answers. Showing the dialog keeps
 * the block, measures the message and sets the height, and the resize then places the children
 * with that measured height. OK reads the states, closes the dialog and passes them to the block.
 */
#include "RQAlertJiaqianView.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQPhoneStyle.h"
#include "RQScreen.h"

#include <QLabel>
#include <QPainter>

namespace {
// The check box's mark: the round check mark every check box of the application wears.
QPixmap checkMark(bool ticked)
{
    // Twice the pixels at a ratio of 2 make a sharp mark of 18 by 18 logical units. The circle is
    // 17 wide and starts at 0.5, so its outline has room at the edges.
    QPixmap pixmap(36, 36);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    RQPhoneStyle::drawCheckMark(&painter, QRectF(0.5, 0.5, 17, 17), ticked);
    return pixmap;
}
} // namespace

RQAlertJiaqianView::RQAlertJiaqianView(QWidget *parent) : RQDialogCardView(QStringLiteral("加签"), 8, parent)
{
    setObjectName(QStringLiteral("alertJiaqianView"));
    m_approverTextLabel = new QLabel(this);
    m_approverTextLabel->setObjectName(QStringLiteral("approverTextLabel"));
    m_approverTextLabel->setWordWrap(true);
    m_approverTextLabel->setFont(RQFont::UIFontOfSize(14));
    m_approverTextLabel->setStyleSheet(QStringLiteral("color: rgb(230, 70, 60);"));
    m_lineView = new QWidget(this);
    m_lineView->setObjectName(QStringLiteral("approverLineView"));
    m_lineView->setStyleSheet(QStringLiteral("background: %1;").arg(RQColor::separatorColor().name()));

    auto choiceButton = [this](const QString &name, const QString &title) {
        RQBaseButton *button = makeChoiceButton(name, title);
        // Both choice buttons share one handler, which needs the pressed button to tell it from
        // its partner.
        connect(button, &QAbstractButton::clicked, this, [this, button] { pressChoiceButton(button); });
        return button;
    };
    m_ownPersonButton = choiceButton(QStringLiteral("ownPersonButton"), QStringLiteral("本人"));
    m_nextPersonButton = choiceButton(QStringLiteral("nextPersonButton"), QStringLiteral("下一环节"));
    // The flow comes back to the approver unless told otherwise.
    m_ownPersonButton->setSelected(true);

    m_addCommomButton = new RQBaseButton(this);
    m_addCommomButton->setObjectName(QStringLiteral("addCommomButton"));
    m_addCommomButton->setTitle(QStringLiteral(" 添加为常用加签人"));
    m_addCommomButton->setImage(checkMark(false));
    m_addCommomButton->setImage(checkMark(true), RQBaseButton::Selected);
    m_addCommomButton->setContentHorizontalAlignment(RQBaseButton::HorizontalAlignment::Left);
    m_addCommomButton->setTitleColor(RQColor::ordinaryDeepColor());
    m_addCommomButton->setTitleFont(RQFont::UIFontOfSize(14));
    connect(m_addCommomButton, &QAbstractButton::clicked, this, [this] { pressAddCommonButton(); });

    addActionButtons(QStringLiteral("jiaqianCancelButton"), QStringLiteral("jiaqianOkButton"));
    resize(int(RQScreen::mainScreenBounds().width() * 0.9), kBaseHeight);
}

// Must run after the text is set and before the dialog is shown. The text is measured at the width
// resizeEvent will give it: on a screen 375 wide the dialog is 337, less 20 at each side, so 297.
void RQAlertJiaqianView::layoutApproverText()
{
    const bool hasText = !m_approverText.isEmpty();
    m_approverTextLabel->setVisible(hasText);
    m_lineView->setVisible(hasText);
    m_approverTextLabel->setText(m_approverText);
    const int textWidth = int(RQScreen::mainScreenBounds().width() * 0.9) - 40;
    m_textHeight = hasText ? m_approverTextLabel->heightForWidth(textWidth) : 0;
    // Without a message the height is 200. A message 34 high adds itself and a gap of 10, giving
    // 244. As the height differs with and without a message, switching between them also lays the
    // buttons out again.
    resize(int(RQScreen::mainScreenBounds().width() * 0.9), kBaseHeight - 20 + (hasText ? m_textHeight + 10 : 0));
}

void RQAlertJiaqianView::showWithBlock(Block block)
{
    m_block = std::move(block);
    layoutApproverText();
    showInAlertView();
}

// Keeps exactly one of the pair selected. Pressing the selected button switches to the other: with
// "本人" on, a press on "本人" turns it off and "下一环节" on.
void RQAlertJiaqianView::pressChoiceButton(RQBaseButton *button)
{
    if (!button)
        return;
    button->setSelected(!button->isSelected());
    RQBaseButton *other = button == m_ownPersonButton ? m_nextPersonButton : m_ownPersonButton;
    other->setSelected(!button->isSelected());
}

void RQAlertJiaqianView::pressAddCommonButton()
{
    m_addCommomButton->setSelected(!m_addCommomButton->isSelected());
}

void RQAlertJiaqianView::pressOKButton()
{
    // The block and both answers are copied first, so nothing of the dialog is read once it has
    // been closed, and the block is free to open another view.
    const Block block = m_block;
    const bool backToMe = m_ownPersonButton->isSelected();
    const bool addCommon = m_addCommomButton->isSelected();
    closeAlertView();
    if (block)
        block(backToMe, addCommon);
}

void RQAlertJiaqianView::resizeEvent(QResizeEvent *event)
{
    RQDialogCardView::resizeEvent(event);
    layoutTitleAndActions();
    const int w = width();
    int y = 46;
    // isHidden, not isVisible: the first layout comes while the dialog itself is not shown yet.
    if (!m_approverTextLabel->isHidden()) {
        m_approverTextLabel->setGeometry(20, y, w - 40, m_textHeight);
        // Moves the buttons below the message: with a text height of 34, y goes from 46 to 90 and
        // the line lies at 85, in the middle of the gap. Without a message the buttons stay at 46.
        y += m_textHeight + 10;
        m_lineView->setGeometry(20, y - 5, w - 40, 1);
    }
    m_ownPersonButton->setGeometry(20, y, (w - 40) / 2, 36);
    m_nextPersonButton->setGeometry(20 + (w - 40) / 2, y, (w - 40) / 2, 36);
    m_addCommomButton->setGeometry(20, y + 46, w - 40, 36);
}

#include "moc_RQAlertJiaqianView.cpp"
