#include "RQBarButtonItem.h"

RQBarButtonItem *RQBarButtonItem::itemWithCustomView(QWidget *view, QObject *parent)
{
    auto *item = new RQBarButtonItem(parent);
    item->m_customView = view;
    return item;
}

RQBarButtonItem *RQBarButtonItem::fixedSpace(double width, QObject *parent)
{
    auto *item = new RQBarButtonItem(parent);
    item->m_fixedSpace = true;
    item->m_width = width;
    return item;
}

RQBarButtonItem::~RQBarButtonItem()
{
    // The item owns its view; later, since the view may be the sender of the click at work.
    if (m_customView)
        m_customView->deleteLater();
}

#include "moc_RQBarButtonItem.cpp"
