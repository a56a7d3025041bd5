#pragma once

#include <QString>
#include <QVariantMap>

// Which screen opens a bill that a list, a push or a copy names. A bill whose type has a
// field-list form opens on the field-list bill screen; any other on the template bill
// document. Every opener of a listed bill asks here, so the choice is made in one place.
class RQBillScreenRoute
{
public:
    // The form kind a server row gives ("formKind") for a type whose form is a field list.
    static inline const QString kFieldListFormKind = QStringLiteral("fieldList");

    QString screenName;
    QVariantMap arguments;

    static bool isFieldListForm(const QString &formKind);
    // The template screen with its arguments, or the field-list screen of the bill's number,
    // its type's id ("billId" there), its name and the mode of the bar under it.
    static RQBillScreenRoute route(const QString &formKind, const QVariantMap &templateArguments,
                                   const QString &billNumber, const QString &typeId, const QString &billName,
                                   qint64 mode = 0);
    // A bill a footer's bill button names, opened for viewing on the screen of its form kind.
    static RQBillScreenRoute viewRoute(const QString &formKind, const QString &billId, const QString &billNo);
    // A new bill of a type: the template screen with its arguments, or the field-list screen of
    // the classification ("1" applications, otherwise reimbursements) with the type to choose.
    static RQBillScreenRoute newBillRoute(const QString &formKind, const QVariantMap &templateArguments,
                                          const QString &billClassify, const QString &typeName);
};
