#pragma once

#include <QString>
#include <QVariantMap>

class BaseNavigationController;

// The screens a road to a filed bill opens: the trip plan of a row about a plan, the field-list
// bill screen of a listed bill (the notification centre, the related-bill lookup, the bill
// buttons of the footers, a linked request bill), or the template bill document with the road's
// own arguments (pushes, my messages, the approval lists, my bills, copy-to tasks). Which road
// opens which is fixed by the road, never by the bill: a row names no form.
class RQBillScreenRoute
{
public:
    QString screenName;
    QVariantMap arguments;

    // The trip plan screen of a plan's number, in its normal mode.
    static RQBillScreenRoute tripPlan(const QString &billNumber);
    // The field-list bill screen of a listed bill: its number, its id and the mode of the bar
    // under it (3 from a message, 1 read-only).
    static RQBillScreenRoute listedBill(const QString &billNo, const QString &billId, quint64 mode = 0);
    // The template bill document with the arguments of the road that opens it.
    static RQBillScreenRoute document(const QVariantMap &arguments);

    // Pushes the route's screen, animated; false when none is registered (the HUD says so).
    bool push(BaseNavigationController *navigation) const;

    // Opens a listed bill on the field-list bill screen without stacking two screens of the same
    // bill: back to the first screen lower in the stack whose bill has this number and this id,
    // else a new screen. Nothing for an empty number.
    static void pushToInvoiceEntity(BaseNavigationController *navigation, const QString &billId, const QString &billNo);
};
