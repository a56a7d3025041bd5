#include "RQMyOrderViewController.h"

#include "OrderSegmentHeaderView.h"
#include "RQImage.h"
#include "RQMyFlightViewController.h"
#include "RQMyCarViewController.h"
#include "RQMyHotelViewController.h"
#include "RQMyTrainViewController.h"
#include "RQOrderListViewController.h"
#include "RQScreenRegistry.h"

RQMyOrderViewController::RQMyOrderViewController(QWidget *parent) : MyOrderSegmentViewController(parent)
{
    setObjectName(QStringLiteral("myOrders"));
}

RQMyOrderViewController *RQMyOrderViewController::defaultViewController()
{
    auto *screen = new RQMyOrderViewController();
    const struct
    {
        const char *title;
        const char *image;
        QColor color;
        qint64 queryType;
    } kinds[] = {{"飞机", "flight", QColor(45, 172, 249), 1},
                 {"酒店", "hotel", QColor(239, 57, 116), 2},
                 {"租车", "car", QColor(58, 188, 128), 3},
                 {"火车", "train", QColor(248, 192, 45), 4}};
    QList<OrderSegmentViewData> segments;
    QList<BaseViewController *> pages;
    for (const auto &kind : kinds) {
        segments.append({QString::fromUtf8(kind.title), RQImage::pixmapNamed(QString::fromLatin1(kind.image)), kind.color});
        // Every kind has a page of its own, each row opening its node.
        if (kind.queryType == 1)
            pages.append(new RQMyFlightViewController());
        else if (kind.queryType == 2)
            pages.append(new RQMyHotelViewController());
        else if (kind.queryType == 3)
            pages.append(new RQMyCarViewController());
        else if (kind.queryType == 4)
            pages.append(new RQMyTrainViewController());
        else
            pages.append(new RQOrderListViewController(kind.queryType));
    }
    screen->setViewControllers(pages);
    screen->headerView()->setOrderSegmetnViewDataList(segments);
    return screen;
}

void RQMyOrderViewController::registerScreen()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kMyOrders, [](const QVariantMap &) { return defaultViewController(); });
}

void RQMyOrderViewController::viewDidLoad()
{
    MyOrderSegmentViewController::viewDidLoad();
    setTitle(QStringLiteral("我的订单"));
}

#include "moc_RQMyOrderViewController.cpp"
