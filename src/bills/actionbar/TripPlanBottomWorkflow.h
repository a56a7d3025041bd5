#pragma once

#include "BillFlowApp.h"

#include <functional>

class BaseNavigationController;
class QObject;

// The approval conversations the action bar starts but that live in the approval screens above
// this layer: the return dialog, and the add-signer picker and dialog. The
// application installs them at start; without them the bar says the action is not open yet.
class TripPlanBottomWorkflow
{
public:
    using ResponseBlock = BillFlowApp::ResponseBlock;
    struct Operations {
        // Asks how and why to return the task, sends it and reports the reply.
        std::function<void(const BillFlowApp &task, const QObject *context, ResponseBlock block)> tuihui;
        // Picks a signer, checks the person on the server, asks the signer's mode and sends it.
        std::function<void(const BillFlowApp &task, qint64 dataType, BaseNavigationController *navigation)> jiaqian;
    };

    static void install(Operations operations);
    static const Operations &operations();
};
