#include "TripRemindView.h"

#include "RQFont.h"
#include "TripRemindInformation.h"
#include "TripRemindViewDataSource.h"

#include <QPushButton>

TripRemindView::TripRemindView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tripRemindView"));
}

QString TripRemindView::textOfType(qint64 type)
{
    QStringList names;
    if (type & TripRemindInformation::TypeFlight)
        names << QStringLiteral("机票");
    if (type & TripRemindInformation::TypeHotel)
        names << QStringLiteral("酒店");
    if (type & TripRemindInformation::TypeCar)
        names << QStringLiteral("用车");
    if (type & TripRemindInformation::TypeNode)
        names << QStringLiteral("补单");
    if (names.isEmpty())
        names << QStringLiteral("行程");
    return names.join(QStringLiteral(" / "));
}

void TripRemindView::updateViews()
{
    qDeleteAll(m_items);
    m_items.clear();
    const qsizetype count = m_dataSource ? m_dataSource->numberOfItemsInTripRemindView() : 0;
    for (qsizetype i = 0; i < count; ++i) {
        QString text = textOfType(m_dataSource->tripRemindViewTypeAtIndex(i));
        const QString badge = m_dataSource->tripRemindViewBadgeStringAtIndex(i);
        if (!badge.isEmpty())
            text += QStringLiteral(" (%1)").arg(badge);
        auto *item = new QPushButton(text, this);
        item->setObjectName(QStringLiteral("tripRemindItem"));
        item->setFont(RQFont::UIFontOfSize(12));
        item->setFlat(true);
        item->setCursor(Qt::PointingHandCursor);
        item->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgba(255,255,255,0.2);"
                                           " border: none; border-radius: 12px; padding: 0 10px; }"));
        connect(item, &QPushButton::clicked, this, [this, i] {
            if (m_dataSource)
                m_dataSource->tripRemindViewDidSelectItemAtIndex(i);
        });
        item->show();
        m_items.append(item);
    }
    layoutItems();
}

void TripRemindView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}

void TripRemindView::layoutItems()
{
    int x = 0;
    for (QPushButton *item : std::as_const(m_items)) {
        const int w = item->sizeHint().width();
        item->setGeometry(x, (height() - 24) / 2, w, 24);
        x += w + 8;
    }
}
