#include "RQMyTrainViewController.h"

RQMyTrainViewController::RQMyTrainViewController(QWidget *parent) : RQOrderKindPage(parent)
{
    setObjectName(QStringLiteral("myTrainOrders"));
}

#include "moc_RQMyTrainViewController.cpp"
