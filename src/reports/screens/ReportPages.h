#pragma once

#include <QList>
#include <QString>

class BaseViewController;
class SegmentViewController;
class QWidget;

// What the paged reports (approval time, loans and debts) share: their white pages and the
// segment container that holds them, every page told of the switches.
class ReportPages
{
public:
    static SegmentViewController *segmentContainer(const QString &objectName, const QString &title,
                                                   const QList<BaseViewController *> &pages);
    static void paintWhite(QWidget *widget);
};
