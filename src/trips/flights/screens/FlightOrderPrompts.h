#pragma once

#include "FlightOrderRequests.h"

#include <QList>

// The windows of a flight's order operations: the refund-and-change rules and the question
// before a pending change is withdrawn.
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
};
