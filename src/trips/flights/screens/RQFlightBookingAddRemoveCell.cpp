#include "RQFlightBookingAddRemoveCell.h"

RQFlightBookingAddRemoveCell::RQFlightBookingAddRemoveCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_removeButton = new QPushButton(QStringLiteral("删除一程"), this);
    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    m_addButton = new QPushButton(QStringLiteral("增加一程"), this);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    for (QPushButton *button : {m_removeButton.data(), m_addButton.data()})
        button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #1E7AFF; border-radius: 4px; color: #1E7AFF; }"));
}

void RQFlightBookingAddRemoveCell::setCellType(quint32 kind, bool isExistIndex)
{
    m_addButton->setVisible(kind & 1);
    m_removeButton->setVisible(kind & 2);
    int x = isExistIndex ? 45 : 30;
    if (kind & 2) {
        m_removeButton->setGeometry(x, 7, 80, 30);
        x += 80 + 10;
    }
    m_addButton->setGeometry(x, 7, 80, 30);
}

#include "moc_RQFlightBookingAddRemoveCell.cpp"
