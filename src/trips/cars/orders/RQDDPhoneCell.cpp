#include "RQDDPhoneCell.h"

#include "RQFont.h"
#include "RQTextField.h"

RQDDPhoneCell::RQDDPhoneCell(QWidget *parent) : BaseTableViewCell(identifier<RQDDPhoneCell>(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_phoneTextField = new RQTextField(this);
    m_phoneTextField->setObjectName(QStringLiteral("fastContactPhone"));
    m_phoneTextField->setKeyboardType(RQTextField::KeyboardTypePhonePad);
    m_phoneTextField->setFrame(false);
    m_phoneTextField->setFont(RQFont::systemFontOfSize(15));
    m_phoneTextField->setPlaceholderText(QStringLiteral("请输入手机号"));
}

void RQDDPhoneCell::layoutSubviews()
{
    m_phoneTextField->setGeometry(15, 8, width() - 30, height() - 16);
}

#include "moc_RQDDPhoneCell.cpp"
