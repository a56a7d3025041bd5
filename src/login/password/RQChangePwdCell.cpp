#include "RQChangePwdCell.h"

#include "RQAccountCellStyle.h"
#include "RQTextField.h"

#include <QLabel>

RQChangePwdCell::RQChangePwdCell(QWidget *parent) : BaseTableViewCell(identifier<RQChangePwdCell>(), parent)
{
    m_headLabel = RQAccountCellStyle::makeHeadLabel(this);
    m_textField = RQAccountCellStyle::makeTextField(this);
    m_textField->setEchoMode(QLineEdit::Password);
    setSelectionStyle(SelectionStyleNone);
}

void RQChangePwdCell::layoutSubviews()
{
    const int h = height();
    m_headLabel->setGeometry(15, 0, 80, h);
    m_textField->setGeometry(100, 0, qMax(0, width() - 115), h);
}

#include "moc_RQChangePwdCell.cpp"
