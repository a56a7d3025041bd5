#include "RQBillButtonCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QPushButton>

RQBillButtonCell::RQBillButtonCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("RQBillButtonCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("invoiceToggleButton"));
    m_button->setFlat(true);
    m_button->setCheckable(true);
    m_button->setFont(RQFont::UIFontOfSize(14));
    m_button->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSelectedState(true);
}

void RQBillButtonCell::setSelectedState(bool hidden)
{
    m_button->setChecked(hidden);
    m_button->setText(hidden ? QStringLiteral("展开发票信息") : QStringLiteral("收起发票信息"));
}

void RQBillButtonCell::layoutSubviews()
{
    m_button->setGeometry(0, 0, width(), height());
}

#include "moc_RQBillButtonCell.cpp"
