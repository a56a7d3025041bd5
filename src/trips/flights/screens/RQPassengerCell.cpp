#include "RQPassengerCell.h"

#include "RQTableView.h"

#include <QLabel>

RQPassengerCell::RQPassengerCell() : SWTableViewCell(QStringLiteral("kPassengerCellIdentifier"))
{
    setSelectionStyle(SelectionStyleNone);
    QWidget *content = scrollViewContentView();
    m_leftLabel = new QLabel(content);
    m_leftLabel->setObjectName(QStringLiteral("passengerName"));
    m_leftLabel->setStyleSheet(QStringLiteral("color: #333333; font-size: 15px;"));
    m_rightLabel = new QLabel(content);
    m_rightLabel->setObjectName(QStringLiteral("passengerDocument"));
    m_rightLabel->setStyleSheet(QStringLiteral("color: #666666; font-size: 14px;"));
    m_rightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

RQPassengerCell *RQPassengerCell::xibWithContainingTableView(RQTableView *tableView, const QString &reuseIdentifier, bool needRightButton)
{
    if (tableView && tableView->rowHeight() < 5)
        tableView->setRowHeight(44);
    QList<RQBaseButton *> buttons;
    if (needRightButton)
        buttons.append(SWButton::buttonWithTitle(QStringLiteral("删除"), QColor(251, 70, 76), 0));
    return SWTableViewCell::xibWithStyle<RQPassengerCell>(reuseIdentifier, tableView, {}, buttons);
}

void RQPassengerCell::layoutSubviews()
{
    SWTableViewCell::layoutSubviews();
    const int w = width();
    const int h = height();
    m_leftLabel->setGeometry(kLeftLabelX, 0, 120, h);
    m_rightLabel->setGeometry(135, 0, w - 150, h);
}

#include "moc_RQPassengerCell.cpp"
