#pragma once

#include "RQAlertAnimation.h"
#include "RQProgressHUB.h"
#include "TestSupport.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A shown 375 x 667 window for the panels to lay themselves over, with slides and delays
// finishing on the next turn of the event loop.
class PanelWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RQAlertAnimation::setDurationScale(0);
        window = std::make_unique<QWidget>();
        window->resize(375, 667);
        window->show();
        RQProgressHUB::setMainWindow(window.get());
    }
    void TearDown() override
    {
        window.reset();
        flush();
    }

    // Runs queued timers and deferred deletions.
    static void flush()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Visible direct children of the window with the given tag.
    QList<QWidget *> tagged(qint64 tag) const
    {
        QList<QWidget *> found;
        for (QObject *child : window->children()) {
            auto *view = qobject_cast<QWidget *>(child);
            if (view && view->isVisible() && view->property("tag").toLongLong() == tag)
                found.append(view);
        }
        return found;
    }

    std::unique_ptr<QWidget> window;
};
