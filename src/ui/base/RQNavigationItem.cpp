#include "RQNavigationItem.h"

#include "RQBarButtonItem.h"

#include <algorithm>

RQNavigationItem::RQNavigationItem(QObject *parent) : QObject(parent) {}

RQNavigationItem::~RQNavigationItem()
{
    delete m_barView;
}

QWidget *RQNavigationItem::barView()
{
    if (!m_barView) {
        m_barView = new QWidget;
        m_barView->setObjectName(QStringLiteral("navigationItemView"));
    }
    return m_barView;
}

void RQNavigationItem::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

void RQNavigationItem::replace(QList<RQBarButtonItem *> &side, const QList<RQBarButtonItem *> &items)
{
    const QList<RQBarButtonItem *> old = side;
    side.clear();
    for (RQBarButtonItem *item : items) {
        if (!item)
            continue;
        item->setParent(this);
        side.append(item);
        QWidget *view = item->customView();
        if (view && view->parentWidget() != barView()) {
            const bool hiddenByOwner = view->testAttribute(Qt::WA_WState_ExplicitShowHide) && view->isHidden();
            view->setParent(barView());
            view->setVisible(!hiddenByOwner);
        }
    }
    for (RQBarButtonItem *item : old) {
        if (side.contains(item))
            continue;
        // Its button leaves the bar with it: out of sight at once, deleted later (it may be the
        // sender of the click at work).
        QWidget *view = item->customView();
        const bool kept = std::any_of(side.cbegin(), side.cend(), [view](const RQBarButtonItem *next) {
            return next->customView() == view;
        });
        if (view && !kept)
            view->hide();
        item->deleteLater();
    }
    emit changed();
}

void RQNavigationItem::setLeftBarButtonItems(const QList<RQBarButtonItem *> &items)
{
    replace(m_left, items);
}

void RQNavigationItem::setRightBarButtonItems(const QList<RQBarButtonItem *> &items)
{
    replace(m_right, items);
}

void RQNavigationItem::setLeftBarButtonItem(RQBarButtonItem *item)
{
    replace(m_left, item ? QList<RQBarButtonItem *>{item} : QList<RQBarButtonItem *>{});
}

void RQNavigationItem::setRightBarButtonItem(RQBarButtonItem *item)
{
    replace(m_right, item ? QList<RQBarButtonItem *>{item} : QList<RQBarButtonItem *>{});
}

void RQNavigationItem::setTorvexLeftBarButtonItem(RQBarButtonItem *item)
{
    QList<RQBarButtonItem *> items{RQBarButtonItem::fixedSpace(-12)};
    if (item)
        items.append(item);
    replace(m_left, items);
}

void RQNavigationItem::setTorvexRightBarButtonItem(RQBarButtonItem *item)
{
    QList<RQBarButtonItem *> items{RQBarButtonItem::fixedSpace(-12)};
    if (item)
        items.append(item);
    replace(m_right, items);
}

RQBarButtonItem *RQNavigationItem::leftBarButtonItem() const
{
    return m_left.isEmpty() ? nullptr : m_left.last();
}

RQBarButtonItem *RQNavigationItem::rightBarButtonItem() const
{
    return m_right.isEmpty() ? nullptr : m_right.last();
}

#include "moc_RQNavigationItem.cpp"
