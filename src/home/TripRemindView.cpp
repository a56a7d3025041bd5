#include "TripRemindView.h"

#include "BadgeImageView.h"
#include "RQFont.h"
#include "RQHorizontalScrollView.h"
#include "RQImage.h"
#include "RQScreen.h"
#include "TripRemindViewDataSource.h"

#include <cmath>

TripRemindView::TripRemindView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tripRemindView"));
    setGeometry(frame);
    m_scrollView = new RQHorizontalScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("tripRemindScrollView"));
    m_scrollView->setGeometry(rect());
    m_scrollView->setDelegate(this);
    m_itemSide = frame.height() - 14;
}

qint64 TripRemindView::numberOfItems() const
{
    return m_dataSource ? qint64(m_dataSource->numberOfItemsInTripRemindView()) : 0;
}

double TripRemindView::contentWidth() const
{
    return (m_itemSide + 10) * double(numberOfItems()) + 10;
}

QStringList TripRemindView::pictureNamesOfType(qint64 type)
{
    static const QList<std::pair<qint64, const char *>> pictures = {
        {2, "01"}, {4, "04"}, {8, "05"}, {16, "02"}, {32, "message_chat"}};
    QStringList names;
    for (const auto &[bit, name] : pictures) {
        if (type & bit)
            names << QString::fromLatin1(name);
    }
    return names;
}

void TripRemindView::updateFrame()
{
    const double screenWidth = RQScreen::mainScreenBounds().width();
    const double content = contentWidth();
    if (content <= screenWidth) {
        setGeometry(int(std::lround(screenWidth - content)), y(), int(std::lround(content)), height());
    } else if (width() < screenWidth) {
        // More trips than fit: the strip takes the screen's width again and scrolls.
        setGeometry(0, y(), int(std::lround(screenWidth)), height());
    }
}

void TripRemindView::updateViews()
{
    updateFrame();
    qDeleteAll(m_items);
    m_items.clear();
    const double content = contentWidth();
    m_scrollView->setContentSize(QSizeF(content, m_scrollView->height()));
    for (qint64 i = 0; i < numberOfItems(); ++i) {
        const qint64 type = m_dataSource->tripRemindViewTypeAtIndex(i);
        const QString badge = m_dataSource->tripRemindViewBadgeStringAtIndex(i);
        QList<QPixmap> pictures;
        for (const QString &name : pictureNamesOfType(type))
            pictures.append(RQImage::pixmapNamed(name));
        const QRect frame(int(std::lround(content - (m_itemSide + 10) * double(i + 1))), 7, int(std::lround(m_itemSide)),
                          int(std::lround(m_itemSide)));
        auto *item = new BadgeImageView(frame, m_scrollView->contentView());
        item->setObjectName(QStringLiteral("tripRemindItem"));
        item->setProperty("tag", i);
        item->setAnimationImages(pictures);
        item->setAnimationDuration(10.0);
        if (pictures.size() >= 2)
            item->startAnimating();
        else
            item->setPixmap(pictures.value(0));
        item->setBadgeValue(badge);
        item->setBadgeFont(RQFont::systemFontOfSize(12));
        item->setShouldHideBadgeAtZero(true);
        item->setShouldAnimateBadge(true);
        item->show();
        m_items.append(item);
    }
    const double screenWidth = RQScreen::mainScreenBounds().width();
    m_scrollView->setContentOffset(content - screenWidth >= 0 ? content - screenWidth : 0);
}

void TripRemindView::scrollViewDidTap(RQHorizontalScrollView *, const QPointF &contentPosition)
{
    for (BadgeImageView *item : std::as_const(m_items)) {
        if (item->geometry().contains(contentPosition.toPoint())) {
            if (m_dataSource)
                m_dataSource->tripRemindViewDidSelectItemAtIndex(item->property("tag").toLongLong());
            return;
        }
    }
}

#include "moc_TripRemindView.cpp"
