/*
 * Offers a titled row with a switch and passes each change of the switch to m_response, if one is
 * set.
 */
#include "RQTrainTypeCell.h"

#include <QLabel>

RQTrainTypeCell::RQTrainTypeCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_titleLabel = new QLabel(QStringLiteral("只看高铁/动车"), this);
    m_titleLabel->setStyleSheet(QStringLiteral("color: #333333; font-size: 15px;"));
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_switch = new RQSwitchControl(this);
    m_switch->setObjectName(QStringLiteral("gdSwitch"));
    // toggled also fires when code changes the switch, not just on a tap.
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) { actionToChangeType(on); });
}

void RQTrainTypeCell::actionToChangeType(bool on)
{
    if (m_response)
        m_response(on);
}

void RQTrainTypeCell::layoutSubviews()
{
    m_titleLabel->setGeometry(15, 0, width() - 90, height());
    // The title ends 75 before the right edge and the switch starts 66 before it, which leaves a
    // gap of 9.
    m_switch->setGeometry(width() - 15 - 51, (height() - 31) / 2, 51, 31);
}

#include "moc_RQTrainTypeCell.cpp"
