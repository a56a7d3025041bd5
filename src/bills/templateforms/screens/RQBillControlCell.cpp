#include "RQBillControlCell.h"

#include "RQFont.h"
#include "RQSwitchControl.h"

#include <QLabel>

RQBillControlCell::RQBillControlCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("RQBillControlCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_headLabel->setWordWrap(true);
    m_switch = new RQSwitchControl(this);
    m_switch->setObjectName(QStringLiteral("billSwitch"));
    connect(m_switch, &RQSwitchControl::clicked, this, [this](bool checked) {
        if (m_turned)
            m_turned(this, checked);
    });
}

void RQBillControlCell::setLeftContent(const QString &name)
{
    m_headLabel->setText(name);
}

void RQBillControlCell::setOn(bool on)
{
    m_switch->setChecked(on);
}

bool RQBillControlCell::isOn() const
{
    return m_switch->isChecked();
}

void RQBillControlCell::resizeEvent(QResizeEvent *event)
{
    BaseTableViewCell::resizeEvent(event);
    const QSize size = m_switch->sizeHint();
    m_headLabel->setGeometry(15, 0, qMax(0, width() - size.width() - 45), height());
    m_switch->setGeometry(width() - size.width() - 15, (height() - size.height()) / 2, size.width(), size.height());
}

#include "moc_RQBillControlCell.cpp"
