#pragma once

#include "AppCompositionRoot.h"
#include "BaseViewController.h"
#include "RQProgressHUB.h"
#include "TestDesktopHandler.h"
#include "TestSupport.h"
#include "TripScreenTest.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <gtest/gtest.h>

namespace tvx::test {

// A table of screens shown as the application shows them (its layers and screens installed, the
// keyboard manager among them) over the demo back end, signed in; each case gets a fresh window.
class AppScreenTableTest : public TripScreenTest
{
protected:
    void SetUp() override
    {
        TripScreenTest::SetUp();
        AppCompositionRoot::install();
        for (const char *scheme : kLinkSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_links, "open");
        m_session.signIn();
    }
    void TearDown() override
    {
        // The typing ends before the window goes, as a window closed by its user ends it.
        BaseViewController::resignViewFirstResponder();
        QCoreApplication::processEvents();
        closePopups();
        for (const char *scheme : kLinkSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        TripScreenTest::TearDown();
        AppCompositionRoot::uninstall();
    }

    // A fresh window showing a new screen of the case, ready; null (with a failure) otherwise.
    template <class Screen, class Case>
    Screen *freshScreen(const Case &c)
    {
        closePopups();
        BaseViewController::resignViewFirstResponder();
        QCoreApplication::processEvents();
        m_window.reset();
        RQProgressHUB::dismiss();
        Screen *screen = c.make(m_session);
        show(screen);
        const QPointer<Screen> guard(screen);
        if (!waitUntil([&] { return guard && guard->isVisible() && c.ready(guard); }, 10000)) {
            ADD_FAILURE() << c.name << " did not show what it shows";
            return nullptr;
        }
        QCoreApplication::processEvents();
        RQProgressHUB::dismiss();
        return screen;
    }

    // Whatever a click left open over the window: alerts, panels, dialogs.
    void closePopups()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget != m_window.get() && widget->isVisible())
                widget->close();
        }
    }

    // Takes the links a click opens (a telephone number, a web page) instead of the desktop.
    TestDesktopHandler m_links;

private:
    static constexpr const char *kLinkSchemes[] = {"tel", "telprompt", "http", "https", "mailto", "file"};
};

} // namespace tvx::test
