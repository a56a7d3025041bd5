#include "RQTrainTypeCell.h"

#include <QCheckBox>
#include <QLabel>

RQTrainTypeCell::RQTrainTypeCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_titleLabel = new QLabel(QStringLiteral("只看高铁/动车"), this);
    m_titleLabel->setStyleSheet(QStringLiteral("color: #333333; font-size: 15px;"));
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_switch = new QCheckBox(this);
    m_switch->setObjectName(QStringLiteral("gdSwitch"));
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) { actionToChangeType(on); });
}

void RQTrainTypeCell::actionToChangeType(bool on)
{
    if (m_response)
        m_response(on);
}

void RQTrainTypeCell::layoutSubviews()
{
    m_titleLabel->setGeometry(15, 0, width() - 90, height());
    m_switch->setGeometry(width() - 50, (height() - 30) / 2, 40, 30);
}

#include "moc_RQTrainTypeCell.cpp"
