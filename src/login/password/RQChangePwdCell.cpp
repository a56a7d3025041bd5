#include "RQChangePwdCell.h"

#include "RQFont.h"
#include "RQTextField.h"

RQChangePwdCell::RQChangePwdCell(QWidget *parent)
    : RQLoginCell(identifier<RQChangePwdCell>(), RQFont::UIFontSizeOften1(), parent)
{
    textField()->setEchoMode(QLineEdit::Password);
}

#include "moc_RQChangePwdCell.cpp"
