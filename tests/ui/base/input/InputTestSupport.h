#pragma once

#include "TestSupport.h"
#include "UserDefaultsFile.h"

#include <QApplication>
#include <QSettings>
#include <QTest>
#include <QWidget>

namespace tvx::test {

// A phone-sized window holding the widgets under test, shown and active so focus works.
struct PhoneWindow
{
    QWidget window;
    PhoneWindow()
    {
        window.resize(375, 667);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowExposed(&window);
    }
};

// The user default an open adjustment bill sets; null removes it.
inline void setReceiptTypeTiaoZheng(const QVariant &value)
{
    auto settings = UserDefaultsFile::open();
    if (value.isValid())
        settings->setValue(QStringLiteral("RQReceiptTypeTiaoZheng"), value);
    else
        settings->remove(QStringLiteral("RQReceiptTypeTiaoZheng"));
    settings->sync();
}

} // namespace tvx::test
