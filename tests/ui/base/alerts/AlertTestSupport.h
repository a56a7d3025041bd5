#pragma once

#include "RQAlertAnimation.h"
#include "RQProgressHUB.h"
#include "TestSupport.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A shown phone-sized window to put overlays into, with fades finishing at once.
class AlertWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RQAlertAnimation::setDurationScale(0);
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("window"));
        window->resize(375, 667);
        window->show();
        RQProgressHUB::setMainWindow(window.get());
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
    }

    // The direct children of the window that the clearing sweep would remove.
    QList<QWidget *> taggedOverlays() const
    {
        QList<QWidget *> found;
        for (QObject *child : window->children()) {
            auto *view = qobject_cast<QWidget *>(child);
            if (view && view->isVisible() && view->property("tag").toLongLong() >= 10000)
                found.append(view);
        }
        return found;
    }

    std::unique_ptr<QWidget> window;
};
