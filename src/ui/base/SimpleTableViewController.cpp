#include "SimpleTableViewController.h"

#include "RQTableView.h"

SimpleTableViewController::SimpleTableViewController(QWidget *parent) : QWidget(parent)
{
    m_tableView = new RQTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
}

void SimpleTableViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tableView->setGeometry(rect());
}

#include "moc_SimpleTableViewController.cpp"
