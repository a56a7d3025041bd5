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
    // A page whose request failed keeps its message on the page itself (the HUD's goes by itself
    // and with the other pages' answers) until the page answers again or is left.
    static void showFailure(QWidget *page, const QString &message);
    static void hideFailure(QWidget *page);
    static QLabel *failureLabel(const QWidget *page);
    // A page's answer: a failure goes to the HUD and stays on the page (false); a success clears
    // the page's failure (true).
    static bool takeAnswer(QWidget *page, ReportHudCounter &hud, bool success, const QString &message);
};
