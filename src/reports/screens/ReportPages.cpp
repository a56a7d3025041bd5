#include "ReportPages.h"

#include "BaseViewController.h"
#include "RQColor.h"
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

QLabel *ReportPages::failureLabel(const QWidget *page)
{
    return page ? page->findChild<QLabel *>(QStringLiteral("reportFailureLabel"), Qt::FindDirectChildrenOnly) : nullptr;
}

void ReportPages::showFailure(QWidget *page, const QString &message)
{
    if (!page || message.isEmpty())
        return;
    QLabel *label = failureLabel(page);
    if (!label) {
        label = new QLabel(page);
        label->setObjectName(QStringLiteral("reportFailureLabel"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFont(RQFont::systemFontOfSize(13));
        label->setAutoFillBackground(true);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, QColor(255, 240, 240));
        p.setColor(QPalette::WindowText, RQColor::redTextColor());
        label->setPalette(p);
    }
    label->setText(message);
    label->setGeometry(0, 0, page->width(), 32);
    label->show();
    label->raise();
}

void ReportPages::hideFailure(QWidget *page)
{
    if (QLabel *label = failureLabel(page))
        label->hide();
}

bool ReportPages::takeAnswer(QWidget *page, ReportHudCounter &hud, bool success, const QString &message)
{
    if (!success) {
        hud.failed(message);
        showFailure(page, message);
        return false;
    }
    hideFailure(page);
    return true;
}
