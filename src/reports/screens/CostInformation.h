#pragma once

#include <QList>
#include <QString>

// One entry of the report menu: title, picture number and the report kind it opens (0 budget
// execution, 1 composition, 2 personal budget, 4 personal loans, 5 employee debts, 6 approval
// time), with the report right it needs.
struct CostInformation
{
    QString contentText;
    QString image;
    qint64 chartType = 0;
    QString right;

    // The six entries in menu order.
    static QList<CostInformation> allEntries();
    // The entries whose right (exact text, ".app" included) the rights hold, in menu order.
    static QList<CostInformation> entriesForRights(const QStringList &rights);
};
