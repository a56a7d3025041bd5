#include "RQFilterPanelBar.h"

#include <QHBoxLayout>
#include <QPushButton>

RQFilterPanelBar::RQFilterPanelBar(const QString &cancelName, const QString &resetName, const QString &confirmName, QWidget *parent)
    : QWidget(parent)
{
    auto *bar = new QHBoxLayout(this);
    bar->setContentsMargins(10, 6, 10, 6);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(cancelName);
    m_cancel->setFlat(true);
    m_reset = new QPushButton(QStringLiteral("重置"), this);
    m_reset->setObjectName(resetName);
    m_reset->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #4E8BFA; border-radius: 6px; color: #4E8BFA; padding: 4px 14px; }"));
    m_confirm = new QPushButton(QStringLiteral("确定"), this);
    m_confirm->setObjectName(confirmName);
    m_confirm->setFlat(true);
    bar->addWidget(m_cancel);
    bar->addStretch(1);
    bar->addWidget(m_reset);
    bar->addStretch(1);
    bar->addWidget(m_confirm);
}

#include "moc_RQFilterPanelBar.cpp"
