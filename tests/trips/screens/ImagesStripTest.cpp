// The small image strip of the node rows and the trip list: direction, widths, and pictures
// fetched from the web through the image loader; a trip row's kinds and share mark.
#include "BaseImageView.h"
#include "DemoBackend.h"
#include "DemoSession.h"
#include "MyTripListCell.h"
#include "RQImagesLayoutView.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QLabel>
#include <QPainter>
#include <QUrl>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

QPixmap filled(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::red);
    return picture;
}

TEST(ImagesStripTest, ImagesLieFromEitherEdgeFiveApartAndNoWiderThanTheStripIsHigh)
{
    RQImagesLayoutView strip;
    strip.resize(115, 18);
    strip.setImages({filled(10, 18), filled(40, 40)});
    QList<QWidget *> views = strip.imageViewArray();
    ASSERT_EQ(views.size(), 2);
    // A narrow picture keeps its width; a wide one is as wide as the strip is high.
    EXPECT_EQ(views.at(0)->geometry(), QRect(0, 0, 10, 18));
    EXPECT_EQ(views.at(1)->geometry(), QRect(15, 0, 18, 18));

    strip.setLayoutDirection(RQImagesLayoutView::FromRight);
    EXPECT_EQ(views.at(0)->geometry(), QRect(105, 0, 10, 18));
    EXPECT_EQ(views.at(1)->geometry(), QRect(82, 0, 18, 18));

    // Names of the application's images; an element that is no picture, name or web address is left out.
    strip.setImageArray({QStringLiteral("shareTrip"), QUrl(QStringLiteral("file:///etc/passwd")), QVariant(42)}, QPixmap());
    EXPECT_EQ(strip.imageViewArray().size(), 1);
}

TEST(ImagesStripTest, AWebAddressShowsThePlaceholderUntilThePictureArrives)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    RQImagesLayoutView strip;
    strip.resize(60, 18);
    const QString logo = session.backend().baseUrl() + QStringLiteral("/dvmobile/userpic/airpng/imagemu.png");
    const QPixmap placeholder = filled(18, 18);
    strip.setImageURLStringArray({logo}, placeholder);
    ASSERT_EQ(strip.imageViewArray().size(), 1);
    auto *view = qobject_cast<QLabel *>(strip.imageViewArray().first());
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitUntil([&] { return view->pixmap().size() == QSize(64, 64); }));
    EXPECT_GE(session.backend().requestCount(QStringLiteral("airlineLogo")), 1);
}

TEST(ImagesStripTest, ATripRowShowsItsNodeKindsFromTheRightAndTheMarkOfASharedPlan)
{
    RQTableView table;
    MyTripEntity shared;
    shared.itineraryEntity.billnumber = QStringLiteral("A1");
    shared.itineraryEntity.shareflag = QStringLiteral("true");
    FlightsEntity flight;
    shared.itineraryEntity.addEntity(flight);
    HotelsEntity hotel;
    shared.itineraryEntity.addEntity(hotel);
    MyTripListCell row(&table, shared, false, false, true);
    row.resize(375, 90);
    row.show();
    EXPECT_TRUE(row.shareMark()->isVisibleTo(&row));
    RQImagesLayoutView *kinds = row.layoutImageView();
    ASSERT_EQ(kinds->imageViewArray().size(), 2);
    EXPECT_EQ(kinds->layoutDirection(), quint64(RQImagesLayoutView::FromRight));
    EXPECT_EQ(kinds->imageViewArray().first()->geometry().right(), kinds->width() - 1);

    // An unsent plan is never a shared one.
    MyTripEntity local = shared;
    local.itineraryEntity.isLocalData = true;
    MyTripListCell localRow(&table, local, false, false, true);
    EXPECT_FALSE(localRow.shareMark()->isVisibleTo(&localRow));
}

} // namespace
