// The hotel detail's photo header, its photo browser and the room description popup, driven as
// a user taps against the demo back end, and the demo's drawn hotel photos through the one
// image loader.

#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "desks/DemoHotelDesk.h"
#include "desks/DemoHotelPhotos.h"
#include "GdEffectHeaderView.h"
#include "HotelBookViewController.h"
#include "HotelDetailHeadImageView.h"
#include "HotelDetailHeadView.h"
#include "HotelDetailRoomInfoCell.h"
#include "RQImage.h"
#include "HotelDetailsViewController.h"
#include "HotelFillOrdersViewController.h"
#include "HotelScreenFixture.h"
#include "HotelListCell.h"
#include "HotelListViewController.h"
#include "HotelScreens.h"
#include "PjPhotoBrowser.h"
#include "RQAlertAnimation.h"
#include "RQAlertView.h"
#include "RQButton.h"
#include "RQHotelRoomInfoAlertView.h"
#include "RQImageLoader.h"
#include "RQLocationSetting.h"
#include "RQScreen.h"
#include "RQTableView.h"
#include "RQUserDefaults.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::newestShown;
using tvx::test::waitUntil;

namespace {

class HotelDetailPhotosTest : public tvx::test::HotelScreenFixture
{
protected:
    // A detail opened straight on a hotel whose detail reply is scripted.
    HotelDetailsViewController *openScriptedHotel(const QJsonObject &hotel)
    {
        m_session.backend().scriptReply(QStringLiteral("queryHotelDetails"), DemoEnvelope::success(hotel), 1);
        HotelPushInformation push;
        push.cityInformation.name = QStringLiteral("北京");
        push.cityInformation.keys = QStringLiteral("BJS");
        push.checkInDate = RQDate::dateWithCurrentyyyyMMddDate();
        push.checkOutDate = push.checkInDate.nextDays(1);
        push.singleHotelInfo.hotelcode = QStringLiteral("HBJS0001");
        auto *detail = new HotelDetailsViewController(push);
        show(detail);
        EXPECT_TRUE(waitUntil([&] { return !detail->dataSource().roomtypeinfo.isEmpty() || detail->loadFail(); }));
        QApplication::processEvents();
        return detail;
    }

    // The demo's photo (640 × 427), not the placeholder.
    static bool showsPhoto(HotelDetailHeadView *head)
    {
        return static_cast<HotelDetailHeadImageView *>(head->imageView())->pixmap().size() == QSize(640, 427);
    }

    static RQHotelRoomInfoAlertView *shownPopup()
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *popup = qobject_cast<RQHotelRoomInfoAlertView *>(widget);
            if (popup && popup->isVisible())
                return popup;
        }
        return nullptr;
    }

    static QJsonObject roomWithDescription(const QString &name, const QString &desc)
    {
        const QJsonArray rates{QJsonObject{{QStringLiteral("date"), RQDate::dateWithCurrentyyyyMMddDate().dateString()},
                                           {QStringLiteral("price"), QStringLiteral("420")}}};
        const QJsonArray plans{QJsonObject{{QStringLiteral("rateplancode"), QStringLiteral("RP1")},
                                           {QStringLiteral("rateplanname"), QStringLiteral("含早")},
                                           {QStringLiteral("roomrate"), rates}}};
        return QJsonObject{{QStringLiteral("roomtypecode"), name},
                           {QStringLiteral("roomtypename"), name},
                           {QStringLiteral("bedtype"), QStringLiteral("大床")},
                           {QStringLiteral("desc"), desc},
                           {QStringLiteral("vendorList"),
                            QJsonArray{QJsonObject{{QStringLiteral("vendorCode"), QStringLiteral("V1")},
                                                   {QStringLiteral("vendorMinRate"), QStringLiteral("420")},
                                                   {QStringLiteral("rateplan"), plans}}}}};
    }
};

TEST_F(HotelDetailPhotosTest, PullingTheDetailDownStretchesItsPhotoHeader)
{
    HotelDetailsViewController *detail = openFirstHotel();
    ASSERT_TRUE(detail);
    // The bar gives way to the photo; the photo's corner goes back.
    EXPECT_TRUE(m_navigation->isNavigationBarHidden());
    HotelDetailHeadView *head = detail->tableHeaderView();
    ASSERT_TRUE(head);
    GdEffectHeaderView *header = GdEffectHeaderView::effectHeaderView(detail->tableView());
    ASSERT_TRUE(header && header->isAncestorOf(head));
    const int resting = int(std::lround(RQScreen::mainScreenBounds().width() * 2 / 3));
    EXPECT_EQ(header->height(), resting);
    EXPECT_EQ(head->height(), resting);

    const SingleHotel &hotel = detail->dataSource();
    ASSERT_FALSE(hotel.images.isEmpty()) << "the demo hotel has photos";
    EXPECT_EQ(head->nameLabel()->text(), hotel.hotelname);
    EXPECT_EQ(head->countLabel()->text(), QStringLiteral("共%1张").arg(hotel.images.size()));
    EXPECT_EQ(head->imageURL().toString(), hotel.images.first().value);
    EXPECT_TRUE(head->imageURL().toString().startsWith(m_session.backend().baseUrl()));
    ASSERT_TRUE(waitUntil([&] { return showsPhoto(head); })) << "the first photo arrives from the demo";
    QApplication::processEvents();
    screenshot(QStringLiteral("hotel-detail-header.png"));

    // Pulled down 100 points on the first row: the header reaches down to the moved content.
    BaseTableViewCell *firstRow = detail->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(firstRow);
    QWidget *window = detail->window();
    const auto yOf = [window](QWidget *w) { return w->mapTo(window, QPoint(0, 0)).y(); };
    const int rowTop = yOf(firstRow);
    const int headerTop = yOf(header);
    const int stripToRow = rowTop - yOf(head->bgView());
    EXPECT_LT(stripToRow, 60) << "the name strip sits right above the rows";
    const qsizetype stack = m_navigation->viewControllers().size();
    QWindow *handle = window->windowHandle();
    const QPoint start = firstRow->mapTo(window, QPoint(firstRow->width() / 2, 20));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    for (int dy = 20; dy <= 100; dy += 20)
        QTest::mouseMove(handle, start + QPoint(0, dy));
    EXPECT_NEAR(yOf(firstRow) - rowTop, 100, 12);
    EXPECT_EQ(yOf(header), headerTop) << "the header's top stays at the top";
    EXPECT_NEAR(header->height(), resting + 100, 12);
    EXPECT_EQ(yOf(head), yOf(header));
    EXPECT_EQ(head->height(), header->height()) << "the photo grows with the pull";
    EXPECT_EQ(yOf(firstRow) - yOf(head->bgView()), stripToRow) << "the name strip rides on the content";
    screenshot(QStringLiteral("hotel-detail-header-pulled.png"));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 100));
    QApplication::processEvents();
    // Let go, it springs back, and the pull opened nothing.
    EXPECT_TRUE(waitUntil([&] { return header->height() == resting && yOf(firstRow) == rowTop; }));
    EXPECT_EQ(m_navigation->viewControllers().size(), stack);

    // The corner's back button returns to the list with its bar.
    ASSERT_TRUE(tapOnWindow(detail->backButton()));
    EXPECT_TRUE(waitUntil([&] { return qobject_cast<HotelListViewController *>(top()) != nullptr; }));
    EXPECT_FALSE(m_navigation->isNavigationBarHidden());
}

TEST_F(HotelDetailPhotosTest, TappingThePhotoHeaderOpensTheHotelsPhotos)
{
    HotelDetailsViewController *detail = openFirstHotel();
    ASSERT_TRUE(detail);
    const QList<Images> images = detail->dataSource().images;
    ASSERT_GE(images.size(), 3);
    ASSERT_TRUE(tapOnWindow(detail->tableHeaderView()->imageView()));
    auto *browser = qobject_cast<PjPhotoBrowser *>(top());
    ASSERT_TRUE(browser) << "the photo browser opens";
    EXPECT_EQ(browser->numberOfPhotos(), quint64(images.size()));
    EXPECT_EQ(browser->currentIndex(), 0u);
    EXPECT_FALSE(browser->displayDeleteButton());
    EXPECT_FALSE(browser->displayNavArrows());
    for (quint64 i = 0; i < quint64(images.size()); ++i)
        EXPECT_EQ(browser->photoAtIndex(i)->photoURL().toString(), images.at(qsizetype(i)).value) << i;
    EXPECT_TRUE(browser->photoAtIndex(quint64(images.size())).isNull()) << "nothing past the end";
    ASSERT_TRUE(waitUntil([&] { return !browser->photoAtIndex(0)->underlyingImage().isNull(); }))
        << "the first photo is loaded from the demo";
    EXPECT_EQ(browser->photoAtIndex(0)->underlyingImage().size(), QSize(640, 427));
    QTest::qWait(300);
    screenshot(QStringLiteral("hotel-photo-browser.png"));

    // Back on the detail, the bar is hidden again over the photo.
    browser->back();
    ASSERT_TRUE(waitUntil([&] { return top() == detail; }));
    EXPECT_TRUE(m_navigation->isNavigationBarHidden());
}

TEST_F(HotelDetailPhotosTest, APhotoCountOfNoneOpensNothing)
{
    const QJsonArray twoPhotos{
        QJsonObject{{QStringLiteral("key"), QStringLiteral("1")},
                    {QStringLiteral("value"), DemoHotelPhotos::hotelImages(m_session.backend().baseUrl(), QStringLiteral("HBJS0001")).at(0).toObject().value(QStringLiteral("value"))}},
        QJsonObject{{QStringLiteral("key"), QStringLiteral("2")}, {QStringLiteral("value"), QStringLiteral("file:///etc/passwd")}}};
    const struct {
        const char *name;
        QJsonObject hotel;
        QString count;
        bool opens;
    } cases[] = {
        {"photos but a count of 0", QJsonObject{{QStringLiteral("hotelname"), QStringLiteral("甲")}, {QStringLiteral("imagecount"), 0}, {QStringLiteral("images"), twoPhotos}},
         QStringLiteral("共2张"), false},
        {"no photos at all", QJsonObject{{QStringLiteral("hotelname"), QStringLiteral("乙")}, {QStringLiteral("imagecount"), 0}}, QString(), false},
        {"photos counted", QJsonObject{{QStringLiteral("hotelname"), QStringLiteral("丙")}, {QStringLiteral("imagecount"), 2}, {QStringLiteral("images"), twoPhotos}},
         QStringLiteral("共2张"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HotelDetailsViewController *detail = openScriptedHotel(c.hotel);
        HotelDetailHeadView *head = detail->tableHeaderView();
        ASSERT_TRUE(head);
        EXPECT_EQ(head->nameLabel()->text(), c.hotel.value(QStringLiteral("hotelname")).toString());
        EXPECT_EQ(head->countLabel()->text(), c.count);
        ASSERT_TRUE(tapOnWindow(head->imageView()));
        auto *browser = qobject_cast<PjPhotoBrowser *>(top());
        EXPECT_EQ(browser != nullptr, c.opens);
        if (browser) {
            // Only web addresses are loaded: the file address gives an empty page.
            EXPECT_EQ(browser->photoAtIndex(1)->photoURL(), QUrl());
            browser->back();
            ASSERT_TRUE(waitUntil([&] { return top() == detail; }));
        }
    }
}

TEST_F(HotelDetailPhotosTest, ARoomRowShowsItsDescriptionUntilATapOutside)
{
    HotelDetailsViewController *detail = openFirstHotel();
    ASSERT_TRUE(detail);
    auto *room = newestShown<HotelDetailRoomInfoCell>(detail, QStringLiteral("hotelRoomCell1"));
    ASSERT_TRUE(room);
    // The row itself, away from its booking button.
    ASSERT_TRUE(tapOnWindow(room, QPoint(120, 20)));
    RQHotelRoomInfoAlertView *popup = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (popup = shownPopup()) != nullptr; }));
    EXPECT_EQ(popup->titleLabel()->text(), QStringLiteral("高级大床房"));
    EXPECT_EQ(popup->contentLabel()->text(), QStringLiteral("面积25平方米\n可住2人\n大床\n有窗"));
    EXPECT_EQ(popup->priceLabel()->text(), QStringLiteral("¥ 399"));
    EXPECT_EQ(popup->height(), popup->scrollView()->height() + RQHotelRoomInfoAlertView::kChromeHeight);
    EXPECT_GT(popup->scrollView()->height(), RQHotelRoomInfoAlertView::kMinimumTextHeight) << "four lines need more";
    EXPECT_EQ(popup->scrollView()->height(), popup->contentLabel()->height()) << "a short text shows whole";
    QApplication::processEvents();
    screenshot(QStringLiteral("hotel-room-popup.png"));

    // A tap inside keeps it; a tap on the dimmed rest closes it.
    ASSERT_TRUE(tapOnWindow(popup->titleLabel()));
    QApplication::processEvents();
    EXPECT_EQ(shownPopup(), popup);
    ASSERT_TRUE(tapOnWindow(popup->alertView(), QPoint(10, 10)));
    EXPECT_TRUE(waitUntil([&] { return shownPopup() == nullptr; }));
    EXPECT_EQ(top(), detail);

    // Opened again, its booking button books that room and closes it.
    room = newestShown<HotelDetailRoomInfoCell>(detail, QStringLiteral("hotelRoomCell1"));
    ASSERT_TRUE(room && tapOnWindow(room, QPoint(120, 20)));
    ASSERT_TRUE(waitUntil([&] { return (popup = shownPopup()) != nullptr; }));
    QTest::qWait(250); // the booking button swallows a touch that follows the last one closely
    ASSERT_TRUE(tapOnWindow(popup->rightButton()));
    auto *fill = qobject_cast<HotelFillOrdersViewController *>(top());
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->pushInfo().singleHotelInfo.roomtypeinfo.size(), 1);
    EXPECT_EQ(fill->pushInfo().singleHotelInfo.roomtypeinfoEntity.roomtypename, QStringLiteral("高级大床房"));
    EXPECT_TRUE(waitUntil([&] { return shownPopup() == nullptr; }));
}

TEST_F(HotelDetailPhotosTest, RoomDescriptionsAreTrimmedLinesAndALongOneScrolls)
{
    QString longText;
    for (int i = 0; i < 80; ++i)
        longText += QStringLiteral("第%1项说明;").arg(i + 1);
    const QJsonArray rooms{roomWithDescription(QStringLiteral("无说明房"), QString()),
                           roomWithDescription(QStringLiteral("短说明房"), QStringLiteral("  ;面积20平方米;;无窗; \n")),
                           roomWithDescription(QStringLiteral("长说明房"), longText)};
    HotelDetailsViewController *detail = openScriptedHotel(QJsonObject{{QStringLiteral("hotelname"), QStringLiteral("说明酒店")},
                                                                        {QStringLiteral("roomtypeinfo"), rooms}});
    ASSERT_FALSE(detail->loadFail());
    const int screenHeight = int(RQScreen::mainScreenBounds().height());
    const struct {
        const char *name;
        QString title;
        QString content; // null: no popup
        int scrollHeight; // 0: not checked
    } cases[] = {
        {"no description", QStringLiteral("无说明房"), QString(), 0},
        {"items trimmed at both ends", QStringLiteral("短说明房"), QStringLiteral("面积20平方米\n\n无窗"), 0},
        {"long text scrolls", QStringLiteral("长说明房"), QString(longText).replace(QLatin1Char(';'), QLatin1Char('\n')).trimmed(), screenHeight - 150},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BaseTableViewCell *row = nullptr;
        for (int i = 1; i <= 3 && !row; ++i) {
            auto *cell = newestShown<HotelDetailRoomInfoCell>(detail, QStringLiteral("hotelRoomCell%1").arg(i));
            if (cell && cell->titleLabel()->text() == c.title)
                row = cell;
        }
        ASSERT_TRUE(row);
        // A room type without photos shows the small placeholder picture, not an empty square.
        const QPixmap picture = static_cast<HotelDetailRoomInfoCell *>(row)->roomImageView()->pixmap();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.toImage(), RQImage::pixmapNamed(QStringLiteral("placeholder_Small")).toImage());
        ASSERT_TRUE(tapOnWindow(row, QPoint(120, 20)));
        QApplication::processEvents();
        RQHotelRoomInfoAlertView *popup = shownPopup();
        if (c.content.isNull()) {
            EXPECT_EQ(popup, nullptr);
            continue;
        }
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->contentLabel()->text(), c.content);
        EXPECT_EQ(popup->priceLabel()->text(), QStringLiteral("¥ 420"));
        if (c.scrollHeight) {
            EXPECT_EQ(popup->scrollView()->height(), c.scrollHeight);
            EXPECT_GT(popup->contentLabel()->height(), popup->scrollView()->height());
            EXPECT_LE(popup->height(), screenHeight);
        }
        ASSERT_TRUE(tapOnWindow(popup->alertView(), QPoint(5, 5)));
        ASSERT_TRUE(waitUntil([&] { return shownPopup() == nullptr; }));
    }
}

TEST(DemoHotelPhotos, TheDemoServesDrawnPhotosTheImageLoaderDecodes)
{
    DemoBackend backend;
    ASSERT_TRUE(backend.listen());
    const QString base = backend.baseUrl();
    const QJsonObject hotel = DemoHotelDesk::hotelsOfCity(QStringLiteral("BJS")).at(0).toObject();
    const QString code = hotel.value(QStringLiteral("hotelcode")).toString();
    const QJsonArray images = DemoHotelPhotos::hotelImages(base, code);
    ASSERT_EQ(images.size(), DemoHotelPhotos::photoCount(code));
    const struct {
        const char *name;
        QString address;
        QSize size; // empty: no picture
    } cases[] = {
        {"first photo", images.at(0).toObject().value(QStringLiteral("value")).toString(), QSize(640, 427)},
        {"last photo", images.at(images.size() - 1).toObject().value(QStringLiteral("value")).toString(), QSize(640, 427)},
        {"thumbnail", DemoHotelPhotos::thumbnailURL(base, code), QSize(160, 160)},
        {"double room", DemoHotelPhotos::roomImages(base, code, QStringLiteral("RT1"), 1).at(0).toObject().value(QStringLiteral("uRL")).toString(), QSize(320, 320)},
        {"twin room", DemoHotelPhotos::roomImages(base, code, QStringLiteral("RT2"), 2).at(0).toObject().value(QStringLiteral("uRL")).toString(), QSize(320, 320)},
        {"photo past the count", QStringLiteral("%1/hotelphotos/%2/photo-%3.jpg").arg(base, code).arg(images.size()), QSize()},
        {"a path out of the folder", QStringLiteral("%1/hotelphotos/..%2fetc/photo-0.jpg").arg(base, QStringLiteral("%2")), QSize()},
    };
    RQImageLoader *loader = RQImageLoader::sharedManager();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QUrl url(c.address);
        EXPECT_TRUE(url.scheme() == QLatin1String("http"));
        bool done = false;
        RQImageResult result;
        QObject context;
        loader->downloadImageWithURL(url, RQImageLoader::RetryFailed, &context, {}, [&](const RQImageResult &r) {
            result = r;
            done = true;
        });
        ASSERT_TRUE(waitUntil([&] { return done; }));
        if (c.size.isEmpty()) {
            EXPECT_TRUE(result.isNull());
            EXPECT_EQ(result.httpStatus, 404);
            continue;
        }
        ASSERT_FALSE(result.isNull()) << result.errorText.toStdString();
        EXPECT_EQ(result.image.size(), c.size);
        EXPECT_EQ(backend.lastRequest(DemoHotelPhotos::Action).path, url.path());
    }

    // The same hotel always looks the same; another hotel and the other views differ.
    const QImage first = DemoHotelPhotos::drawFacade(code, 0, QSize(320, 200));
    EXPECT_EQ(first, DemoHotelPhotos::drawFacade(code, 0, QSize(320, 200)));
    EXPECT_NE(first, DemoHotelPhotos::drawFacade(code, 1, QSize(320, 200)));
    const QString other = DemoHotelDesk::hotelsOfCity(QStringLiteral("BJS")).at(1).toObject().value(QStringLiteral("hotelcode")).toString();
    EXPECT_NE(first, DemoHotelPhotos::drawFacade(other, 0, QSize(320, 200)));
    EXPECT_NE(DemoHotelPhotos::drawRoom(code, QStringLiteral("RT1"), 1, QSize(160, 160)),
              DemoHotelPhotos::drawRoom(code, QStringLiteral("RT1"), 2, QSize(160, 160)));
}

} // namespace
