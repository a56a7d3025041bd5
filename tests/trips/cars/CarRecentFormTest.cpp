#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoScreenTest.h"
#include "RQButton.h"
#include "RQCarAddressViewController.h"
#include "RQCarCancelCount.h"
#include "RQCarLevelViewCell.h"
#include "RQCarRecentViewController.h"
#include "RQLocationSetting.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "TestReset.h"
#include "TestSupport.h"

#include <QPushButton>
#include <QTimer>

namespace {

const tvx::test::ResetHookRegistration carFormReset([] { BaiduMapManager::resetShare(); });

// Every point is on 建国路 in Beijing.
class BeijingGeocoder : public RQGeocodeProvider
{
public:
    void reverseGeocode(const QGeoCoordinate &, Completion completion) override
    {
        RQReverseGeoCodeResult answer;
        answer.location = QGeoCoordinate(39.9088, 116.4590);
        answer.addressDetail.city = QStringLiteral("北京市");
        answer.address = QStringLiteral("北京市朝阳区建国路");
        QTimer::singleShot(0, [completion, answer] { completion(answer, 0); });
    }
};

MapPoi place(const QString &name, double latitude, double longitude)
{
    MapPoi poi;
    poi.name = name;
    poi.address = name;
    poi.pt = QGeoCoordinate(latitude, longitude);
    return poi;
}

class CarRecentFormTest : public tvx::test::DemoScreenTest
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        ASSERT_FALSE(m_session.signIn().isEmpty());
        BaiduMapManager::setGeocodeProvider(std::make_shared<BeijingGeocoder>());
        RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
        RQLocationSetting::setPermission(RQLocationSetting::Undecided);
        RQLocationSetting::apply();
    }

    RQCarRecentViewController *openForm()
    {
        auto *form = new RQCarRecentViewController();
        show(form);
        return form;
    }

    // A place as the picker hands it back.
    static void pick(RQCarRecentViewController *form, quint64 type, const QString &city, const MapPoi &poi)
    {
        RQCarAddressViewController picker;
        picker.selectedtype = type;
        picker.selectedCity = city;
        form->mapViewDidSelectedWithMapPoi(&picker, poi);
    }
};

} // namespace

TEST_F(CarRecentFormTest, TheLocatedPickupTheCitysClassesAndAnEstimateEnableConfirm)
{
    RQCarRecentViewController *form = openForm();
    EXPECT_EQ(form->title(), QStringLiteral("预约用车"));
    EXPECT_EQ(form->tableView()->numberOfRowsInSection(0), 5);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carSelectType == 1; }, 10000));
    EXPECT_EQ(form->dataSource().carEntity.fromaddr, QStringLiteral("北京市朝阳区建国路"));
    EXPECT_EQ(form->dataSource().carEntity.city, QStringLiteral("北京"));
    EXPECT_EQ(form->dataSource().carEntity.cartypeid, QStringLiteral("1"));
    EXPECT_EQ(form->dataSource().carEntity.cartype, QStringLiteral("经济车型"));
    ASSERT_TRUE(form->carLevelViewCell());
    EXPECT_FALSE(form->carLevelViewCell()->cosyCarBtn()->isEnabled());
    EXPECT_FALSE(form->carLevelViewCell()->luxuryCarBtn()->isEnabled());
    EXPECT_TRUE(form->carLevelViewCell()->commerceCarBtn()->isEnabled());
    EXPECT_FALSE(form->confirmButton()->isEnabled());
    EXPECT_EQ(form->cancelType(), quint64(RQCarRecentViewController::CancelAllowed));

    form->setPickupTime(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    pick(form, 1, QStringLiteral("北京"), place(QStringLiteral("首都机场T3"), 40.0799, 116.6031));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->isCostEstimate(); }));
    EXPECT_GE(form->dataSource().carEntity.amount.toDouble(), 1.0);
    EXPECT_EQ(form->dataSource().carEntity.amount.split(QLatin1Char('.')).last().size(), 2);
    EXPECT_EQ(form->dataSource().carEntity.gettime, QStringLiteral("2026-12-15 10:00:00"));
    EXPECT_EQ(form->dataSource().carEntity.startfee, QStringLiteral("1000"));
    EXPECT_TRUE(form->confirmButton()->isEnabled());
    screenshot(QStringLiteral("car-form.png"));

    // Business class asks again.
    form->carClassClick(5);
    EXPECT_EQ(form->dataSource().carEntity.cartype, QStringLiteral("商务车型"));
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        return m_session.backend().lastRequest(QStringLiteral("getEstimate")).field(QStringLiteral("car_type_id")) == QStringLiteral("5");
    }));
}

TEST_F(CarRecentFormTest, AnEstimateWithoutATotalFailsAndADropOffInAnotherCityIsRefused)
{
    RQCarRecentViewController *form = openForm();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carSelectType == 1; }, 10000));
    m_session.backend().scriptReply(QStringLiteral("getEstimate"), DemoEnvelope::success(QJsonObject{{QStringLiteral("distance"), "3"}}));
    form->setPickupTime(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    pick(form, 1, QStringLiteral("北京"), place(QStringLiteral("国贸"), 39.9088, 116.4590));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return hudText() == QStringLiteral("费用预估失败"); }));
    EXPECT_FALSE(form->isCostEstimate());
    EXPECT_FALSE(form->confirmButton()->isEnabled());
    m_session.backend().clearScriptedReplies();

    RQProgressHUB::dismiss();
    pick(form, 1, QStringLiteral("上海"), place(QStringLiteral("南京东路"), 31.2397, 121.4846));
    EXPECT_EQ(hudText(), QStringLiteral("不支持跨城市租车,请重选地点"));
    EXPECT_TRUE(form->dataSource().carEntity.toaddr.isEmpty());
    EXPECT_FALSE(form->confirmButton()->isEnabled());
}

TEST_F(CarRecentFormTest, ConfirmWaitsForTodaysCancellations)
{
    struct Case
    {
        bool answered;
        int count;
        QString message;
    };
    const Case cases[] = {
        {true, 5, RQCarCancelCount::kTooManyText},
        {false, 0, RQCarCancelCount::kFailedText},
        {true, 2, QStringLiteral("该功能暂未开放")},
    };
    for (const Case &c : cases) {
        m_session.backend().clearScriptedReplies();
        if (c.answered)
            m_session.backend().scriptReply(QStringLiteral("checkCancelCount"), DemoEnvelope::success(c.count));
        else
            m_session.backend().scriptReply(QStringLiteral("checkCancelCount"), DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("忙")));
        RQCarRecentViewController *form = openForm();
        ASSERT_TRUE(tvx::test::waitUntil([&] { return m_session.backend().lastRequest(QStringLiteral("checkCancelCount")).action == QStringLiteral("checkCancelCount"); }));
        QTest::qWait(100);
        const auto countAsks = [this] {
            const QList<DemoRequestRecord> log = m_session.backend().requests();
            return int(std::count_if(log.begin(), log.end(), [](const DemoRequestRecord &r) { return r.action == QStringLiteral("checkCancelCount"); }));
        };
        const int asked = countAsks();
        RQProgressHUB::dismiss();
        form->confirmBtnClick();
        ASSERT_TRUE(tvx::test::waitUntil([&] { return hudText() == c.message; })) << c.count;
        const int after = countAsks();
        // Without an answer the form asks once more before it says so.
        EXPECT_EQ(after - asked, c.answered ? 0 : 1) << c.count;
        RQProgressHUB::dismiss();
    }
}
