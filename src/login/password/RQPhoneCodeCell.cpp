#include "RQPhoneCodeCell.h"

#include "RQAccountCellStyle.h"
#include "RQCountDownButton.h"
#include "RQTextField.h"

#include <QLabel>

RQPhoneCodeCell::RQPhoneCodeCell(QWidget *parent) : BaseTableViewCell(identifier<RQPhoneCodeCell>(), parent)
{
    m_headLabel = RQAccountCellStyle::makeHeadLabel(this);
    m_textField = RQAccountCellStyle::makeTextField(this);
    m_codeBgView = new QWidget(this);
    m_codeBgView->setObjectName(QStringLiteral("codeBgView"));
    setSelectionStyle(SelectionStyleNone);
    addCountDownBtn();
}

void RQPhoneCodeCell::addCountDownBtn()
{
    m_codeBtn = RQCountDownButton::codeButton(m_codeBgView);
    m_codeBtn->addToucheHandler([this](RQCountDownButton *button, qint64) {
        button->setEnabled(false);
        startCountDown();
    });
}

void RQPhoneCodeCell::startCountDown()
{
    if (m_codeBtn)
        m_codeBtn->startCodeCountDown(60, false);
}

void RQPhoneCodeCell::layoutSubviews()
{
    const int h = height();
    m_headLabel->setGeometry(15, 0, 80, h);
    m_codeBgView->setGeometry(qMax(0, width() - 105), (h - 30) / 2, 90, 30);
    m_textField->setGeometry(100, 0, qMax(0, width() - 215), h);
}

#include "moc_RQPhoneCodeCell.cpp"
