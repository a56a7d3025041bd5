/*
 * Stateless helpers for reports made of several pages: one builds the segment container around
 * finished pages, the others colour a page, make ring labels and settle a failed answer on the
 * shared counter.
 */
#include "ReportPages.h"

#include "BaseViewController.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "RQSegmentedControl.h"
#include "ReportHudCounter.h"
#include "SegmentViewController.h"

#include <QLabel>

SegmentViewController *ReportPages::segmentContainer(const QString &objectName, const QString &title,
                                                     const QList<BaseViewController *> &pages)
{
    QList<QObject *> delegates;
    // A list of page pointers does not convert to a list of QObject pointers, so they are copied
    // one by one, in page order.
    for (BaseViewController *page : pages)
        delegates << page;
    auto *container = new SegmentViewController();
    container->setObjectName(objectName);
    container->setTitle(title);
    container->setSegmentDefaultHeight(30);
    container->setViewControllers(pages);
    container->setDelegateArray(delegates);
    container->segmentControl()->setBackgroundColor(Qt::transparent);
    paintWhite(container);
    return container;
}

void ReportPages::paintWhite(QWidget *widget)
{
    // Changes the palette only; a plain widget shows this colour once autoFillBackground is on,
    // which LoanViewController switches on itself.
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, Qt::white);
    widget->setPalette(p);
}

QLabel *ReportPages::ringLabel(QWidget *parent, const QString &text, int size, const QColor &color)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(RQFont::systemFontOfSize(size));
    RQLabelExtension::setTextColor(label, color);
    return label;
}

bool ReportPages::takeAnswer(ReportHudCounter &hud, bool success, const QString &message)
{
    if (!success) {
        hud.failed(message);
        return false;
    }
    // Nothing is counted on this path: the caller still has to call succeeded() once it has shown
    // the data.
    return true;
}
