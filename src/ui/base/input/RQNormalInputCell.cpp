/*
 * Builds a caption beside a single-line input and styles both. The constructor creates the
 * children first, since awakeFromNib() and layoutSubviews() use them; updateTitle() may then be
 * called as often as the row's texts change.
 */
#include "RQNormalInputCell.h"

#include "RQAttributedString.h"
#include "RQColor.h"
#include "RQFont.h"
#include "XKeyboardTextField.h"

#include <QLabel>

RQNormalInputCell::RQNormalInputCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_textField = new XKeyboardTextField(this);
    m_textField->setObjectName(QStringLiteral("textField"));
    m_textField->setFrame(false);
    awakeFromNib();
    layoutSubviews();
}

void RQNormalInputCell::awakeFromNib()
{
    m_headLabel->setFont(RQFont::UIFontSizeOften1());
    m_textField->setFont(RQFont::UIFontSizeOften1());
    QPalette caption = m_headLabel->palette();
    caption.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_headLabel->setPalette(caption);
    QPalette input = m_textField->palette();
    input.setColor(QPalette::Text, RQColor::importantBlackColor());
    m_textField->setPalette(input);
}

void RQNormalInputCell::updateTitle(const QString &title, const QString &placeholder)
{
    m_headLabel->setText(title);
    const RQAttributedString attributed = RQAttributedString::getAttrPlaceholderWithText(placeholder, RQFont::UIFontSizeOften1());
    m_textField->setPlaceholderText(attributed.string());
    // Starts from the field's current palette, so the text colour set in awakeFromNib() survives.
    QPalette palette = m_textField->palette();
    // The colour is read from the first character's format in the attributed placeholder, as
    // setPlaceholderText() takes only plain text.
    palette.setColor(QPalette::PlaceholderText, attributed.formatAt(0).foreground().color());
    m_textField->setPalette(palette);
}

void RQNormalInputCell::layoutSubviews()
{
    if (!m_headLabel)
        return;
    m_headLabel->setGeometry(15, 0, 90, height());
    // A row 375 wide leaves 250 for the input; below 125 the width stays 0 instead of turning
    // negative.
    m_textField->setGeometry(110, 0, std::max(0, width() - 110 - 15), height());
}

#include "moc_RQNormalInputCell.cpp"
