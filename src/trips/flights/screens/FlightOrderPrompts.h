#pragma once

#include "FlightOrderRequests.h"

#include <QList>

class BaseViewController;

// The windows of a flight's order operations: the refund-and-change rules, the question
// before a pending change is withdrawn, and the booking screens' way home.
class FlightOrderPrompts
{
public:
    // Domestic flights show their own rules at once; an international offer asks the server for
    // its rules first ("加载中...") and shows the request's message when that fails.
    static void showTuigaiqianRolesWindowWithFlightsEntity(const QList<FlightsEntity> &flights, const QObject *context);
    static void showTuigaiqianRolesWindow(const FlightsEntity &flight, const QObject *context);
    // "您确定要撤销改签中的机票吗?": "确定" withdraws the change ("撤销改签中..."), shows the
    // answer's message and then hands the answer on; "取消" sends nothing and answers nothing.
    static void pressCancelGaiqian(const FlightsEntity &flight, const QObject *context, FlightOrderRequests::ResponseBlock block);
    // The home button of a booking screen: "确定要直接退回首页?"; "确定" returns to the root.
    static void askReturnHome(BaseViewController *screen);
};
