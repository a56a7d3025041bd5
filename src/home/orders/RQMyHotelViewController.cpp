#include "RQMyHotelViewController.h"

RQMyHotelViewController::RQMyHotelViewController(QWidget *parent) : RQOrderKindPage(parent)
{
    setObjectName(QStringLiteral("myHotelOrders"));
}

#include "moc_RQMyHotelViewController.cpp"
