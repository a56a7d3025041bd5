#include "RQFastContactViewController.h"

RQFastContactViewController::RQFastContactViewController(const QString &contactName, const QString &telNumber, QWidget *parent)
    : RQDDContactController(contactName, telNumber, parent)
{
    setObjectName(QStringLiteral("fastContactForm"));
}

#include "moc_RQFastContactViewController.cpp"
