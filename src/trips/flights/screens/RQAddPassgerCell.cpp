#include "RQAddPassgerCell.h"

RQAddPassgerCell::RQAddPassgerCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_contentButton = new QPushButton(QStringLiteral("＋ 添加乘机人"), this);
    m_contentButton->setObjectName(QStringLiteral("addPassengerButton"));
    m_contentButton->setFlat(true);
    m_contentButton->setStyleSheet(QStringLiteral("QPushButton { color: #1E7AFF; border: none; font-size: 15px; }"));
    m_contentButton->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RQAddPassgerCell::layoutSubviews()
{
    m_contentButton->setGeometry(rect());
}

#include "moc_RQAddPassgerCell.cpp"
