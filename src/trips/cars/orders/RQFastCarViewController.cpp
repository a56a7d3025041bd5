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
    auto *cell = new RQFastCarCell();
    cell->setObjectName(QStringLiteral("fastCarRow_%1").arg(row));
    cell->headTitleLabel()->setText(rowTitle(row));
    cell->contentLabel()->setText(rowContent(row));
    cell->rightImageView()->setVisible(isRowInteractive(row));
    if (!isRowInteractive(row))
        cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
    return cell;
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
