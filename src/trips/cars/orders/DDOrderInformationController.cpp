/*
 * Names the screen in its constructor and sets its title once the view has loaded, leaving
 * everything else to the base controller.
 */
#include "DDOrderInformationController.h"

DDOrderInformationController::DDOrderInformationController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("fastCarOrderInformation"));
}

void DDOrderInformationController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("订单信息"));
}

#include "moc_DDOrderInformationController.cpp"
