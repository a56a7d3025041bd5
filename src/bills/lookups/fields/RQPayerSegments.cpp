#include "RQPayerSegments.h"

#include "SegmentViewController.h"

SegmentViewController *RQPayerSegments::segmentWithTypes(quint32 types, const QString &containerName,
                                                         const QString &tabNamePrefix, const TabMaker &makeTab)
{
    auto *container = new SegmentViewController();
    container->setObjectName(containerName);
    container->setTitle(QStringLiteral("收款人信息"));
    QList<BaseViewController *> tabs;
    const struct { quint32 bit; const char *title; } kinds[] = {{1, "员工"}, {2, "供应商"}};
    for (const auto &kind : kinds) {
        if (!(types & kind.bit))
            continue;
        BaseViewController *tab = makeTab(kind.bit);
        tab->setObjectName(tabNamePrefix + QString::number(kind.bit));
        tab->setTitle(QString::fromUtf8(kind.title));
        tabs.append(tab);
    }
    container->setViewControllers(tabs);
    return container;
}
