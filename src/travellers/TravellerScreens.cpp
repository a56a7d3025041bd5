#include "TravellerScreens.h"

#include "RQCertificateUpdater.h"
#include "RQChooseContactViewController.h"

void TravellerScreens::registerScreens()
{
    RQChooseContactViewController::registerScreen();
    RQCertificateUpdater::install();
}
