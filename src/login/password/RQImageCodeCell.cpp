#include "RQImageCodeCell.h"

#include "RQAccountCellStyle.h"
#include "RQBaseButton.h"
#include "RQTextField.h"

#include <QLabel>

RQImageCodeCell::RQImageCodeCell(QWidget *parent) : BaseTableViewCell(identifier<RQImageCodeCell>(), parent)
{
    m_headLabel = RQAccountCellStyle::makeHeadLabel(this);
    m_textField = RQAccountCellStyle::makeTextField(this);
    m_validateImageView = new QLabel(this);
    m_validateImageView->setObjectName(QStringLiteral("validateImageView"));
    m_validateImageView->setScaledContents(true);
    m_validateButton = new RQBaseButton(this);
    m_validateButton->setObjectName(QStringLiteral("validateButton"));
    setSelectionStyle(SelectionStyleNone);
}

void RQImageCodeCell::layoutSubviews()
{
    const int h = height();
    m_headLabel->setGeometry(15, 0, 80, h);
    const QRect picture(qMax(0, width() - 105), (h - 30) / 2, 90, 30);
    m_validateImageView->setGeometry(picture);
    m_validateButton->setGeometry(picture);
    m_validateButton->raise();
    m_textField->setGeometry(100, 0, qMax(0, width() - 215), h);
}

#include "moc_RQImageCodeCell.cpp"
