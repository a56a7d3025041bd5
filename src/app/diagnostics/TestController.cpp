#include "TestController.h"

#include "RQColor.h"

void TestController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setObjectName(QStringLiteral("TestController"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(palette);
    setRightBarButtonWithTitle(QStringLiteral("test"), QString());
}

void TestController::pressLeftBarButton(QObject *) {}

void TestController::pressRightBarButton(QObject *) {}

void TestController::change() {}

#include "moc_TestController.cpp"
