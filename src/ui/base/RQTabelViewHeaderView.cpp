#include "RQTabelViewHeaderView.h"

RQTabelViewHeaderView::RQTabelViewHeaderView(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier)
{
    // A child widget never draws outside its parent, so the content view clips its content.
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

void RQTabelViewHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
}

#include "moc_RQTabelViewHeaderView.cpp"
