/*
 * Builds a row's plan as a copy, so narrowing it to one car leaves the stored order unchanged; the
 * row must exist.
 */
#include "RQMyCarViewController.h"

RQMyCarViewController::RQMyCarViewController(QWidget *parent) : RQOrderKindPage(parent)
{
    setObjectName(QStringLiteral("myCarOrders"));
}

ItineraryEntity RQMyCarViewController::orderPlan(qsizetype row) const
{
    ItineraryEntity own = m_dataSource.dataList.at(row).itineraryEntity;
    own.carinfoList = {m_dataSource.dataList.at(row).entity};
    return own;
}

#include "moc_RQMyCarViewController.cpp"
