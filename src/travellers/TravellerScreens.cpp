/*
 * Has seven controller classes register their own screens and then installs RQCertificateUpdater.
 * A controller added to this group needs its own call here to be registered along with the others.
 */
#include "TravellerScreens.h"

#include "RQAddCertificatesController.h"
#include "RQCertificateUpdater.h"
#include "RQChangeDepartViewController.h"
#include "RQChooseContactViewController.h"
#include "RQDepartmentViewController.h"
#include "RQIntlContactController.h"
#include "RQLoadContactController.h"
#include "RQNationalityController.h"

void TravellerScreens::registerScreens()
{
    RQChooseContactViewController::registerScreen();
    RQChangeDepartViewController::registerScreen();
    RQDepartmentViewController::registerScreen();
    RQLoadContactController::registerScreen();
    RQNationalityController::registerScreen();
    RQIntlContactController::registerScreen();
    RQAddCertificatesController::registerScreen();
    RQCertificateUpdater::install();
}
