#pragma once

#include <QList>
#include <QString>

class BaseViewController;
class QColor;
class ReportHudCounter;
class QLabel;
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
    // A centred label of the ring at the top of a page, in the system face of that size.
    static QLabel *ringLabel(QWidget *parent, const QString &text, int size, const QColor &color);
    // A page's answer: a failure shows its message in the HUD, which keeps it up while the other
    // pages answer (false); the page keeps what it showed.
    static bool takeAnswer(ReportHudCounter &hud, bool success, const QString &message);
};
