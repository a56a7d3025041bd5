#include "RQFastCarViewController.h"

#include "BaseNavigationController.h"
#include "DDOrderInformationController.h"
#include "RQFastCarCell.h"
#include "RQFastCarFootCell.h"
#include "RQFastContactViewController.h"

#include <QLabel>
#include <QLineEdit>

RQFastCarViewController::RQFastCarViewController(QWidget *parent) : RQDDCarViewController(parent)
{
    setObjectName(QStringLiteral("fastCarFormNew"));
    setEntity(RQDDEntity::entityLeavingNowForSignedInUser());
}

void RQFastCarViewController::confirmClick()
{
    if (navigationController())
        navigationController()->pushViewController(new DDOrderInformationController(), true);
}

BaseTableViewCell *RQFastCarViewController::makeRowCell(int row)
{
    return filledRowCell<RQFastCarCell>(row);
}

RQDDCarFootCell *RQFastCarViewController::makeRemarkCell()
{
    return new RQFastCarFootCell();
}

RQDDContactController *RQFastCarViewController::makeContactForm()
{
    return new RQFastContactViewController(entity().passenger, entity().passengerPhone);
}

#include "moc_RQFastCarViewController.cpp"
