#include "RQDDPhoneCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQRowLabel.h"
#include "RQTextField.h"

#include <QLabel>

RQDDPhoneCell::RQDDPhoneCell(QWidget *parent) : BaseTableViewCell(identifier<RQDDPhoneCell>(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_captionLabel = RQRowLabel::make(this, QStringLiteral("fastContactPhoneCaption"), RQFont::systemFontOfSize(15), RQColor::grayTextColor());
    m_captionLabel->setText(QStringLiteral("手机号"));
    m_phoneTextField = new RQTextField(this);
    m_phoneTextField->setObjectName(QStringLiteral("fastContactPhone"));
    m_phoneTextField->setKeyboardType(RQTextField::KeyboardTypePhonePad);
    m_phoneTextField->setFrame(false);
    m_phoneTextField->setFont(RQFont::systemFontOfSize(15));
    m_phoneTextField->setPlaceholderText(QStringLiteral("请输入手机号"));
}

void RQDDPhoneCell::layoutSubviews()
{
    m_captionLabel->setGeometry(15, 0, 70, height());
    m_phoneTextField->setGeometry(85, 8, width() - 100, height() - 16);
}

#include "moc_RQDDPhoneCell.cpp"
