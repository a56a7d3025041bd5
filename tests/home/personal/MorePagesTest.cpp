#include "ProfilePagesFixture.h"
#include "RQProgressHUB.h"
#include "RQHUDView.h"

#include "AlertViewController.h"
#include "BusinessCardView.h"
#include "DemoEnvelope.h"
#include "DeviceManager.h"
#include "EnterpriseBusinessCardController.h"
#include "LayoutLeftRightLabelView.h"
#include "PlaceholderTextView.h"
#include "RQAboutViewController.h"
#include "RQFeedbackViewController.h"
#include "RQFeedbackHeadView.h"
#include "RQLinkOpener.h"
#include "RQMyCenterViewController.h"
#include "RQMyMoreController.h"
#include "RQOperationGuideViewController.h"
#include "RQOperationProcessViewController.h"
#include "RQPageControl.h"
#include "RQQRCodeDecoder.h"
#include "RQScreenRegistry.h"
#include "RQTextField.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class MorePagesTest : public ProfilePagesTest
{
protected:
    // "我的" → "更多" → the row, as the user goes.
    BaseViewController *openFromMorePage(const QString &row)
    {
        auto *centre = open<RQMyCenterViewController>(RQScreenRegistry::kMyCenter);
        EXPECT_TRUE(centre);
        if (!centre)
            return nullptr;
        tapRow(centre, QStringLiteral("更多"));
        auto *more = qobject_cast<RQMyMoreController *>(m_navigation->topViewController());
        EXPECT_TRUE(more);
        if (!more)
            return nullptr;
        tapRow(more, row);
        return m_navigation->topViewController();
    }

    QList<QUrl> m_opened;
};

TEST_F(MorePagesTest, FeedbackChecksItsInputsInOrder)
{
    m_session->signIn();
    auto *feedback = qobject_cast<RQFeedbackViewController *>(open<RQFeedbackViewController>(RQMyMoreController::kFeedbackScreen));
    ASSERT_TRUE(feedback);
    ASSERT_TRUE(feedback->fieldOfRow(0));
    // The contact rows start with the user's own.
    EXPECT_EQ(feedback->fieldOfRow(0)->text(), UserInfo::userInfo()->empMobileNo);
    EXPECT_EQ(feedback->fieldOfRow(1)->text(), UserInfo::userInfo()->email);

    struct FeedbackCase
    {
        const char *name;
        QString opinion;
        QString phone;
        QString email;
        QString hud;
    };
    const QString good = QStringLiteral("报销单据上传很方便");
    const QList<FeedbackCase> cases = {
        {"no opinion", QString(), QStringLiteral("13800138000"), QStringLiteral("a@b.cn"), QStringLiteral("请填写反馈意见")},
        {"501 characters", QString(501, QChar(0x597D)), QStringLiteral("13800138000"), QStringLiteral("a@b.cn"),
         QStringLiteral("反馈意见不能超过500个字")},
        {"empty number before a bad address", good, QString(), QStringLiteral("bad"), QStringLiteral("请填写手机号码")},
        {"no address", good, QStringLiteral("13800138000"), QString(), QStringLiteral("请填写邮箱地址")},
        {"bad number", good, QStringLiteral("1380013800"), QStringLiteral("a@b.cn"), QStringLiteral("请填写正确的手机号码")},
        {"bad address", QString(500, QChar(0x597D)), QStringLiteral("13800138000"), QStringLiteral("a@b"),
         QStringLiteral("请填写正确的邮箱地址")},
    };
    for (const FeedbackCase &row : cases) {
        SCOPED_TRACE(row.name);
        tvx::test::replaceText(feedback->headView()->textView(), row.opinion);
        tvx::test::replaceText(feedback->fieldOfRow(0), row.phone);
        tvx::test::replaceText(feedback->fieldOfRow(1), row.email);
        tapProfile(footerButton(feedback));
        EXPECT_EQ(hudText(), row.hud);
    }
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("doFeedbackApp")), 0);
    EXPECT_EQ(m_navigation->topViewController(), feedback);
}

TEST_F(MorePagesTest, FeedbackIsSentAsTypedAndLeadsHome)
{
    m_session->signIn();
    auto *feedback = qobject_cast<RQFeedbackViewController *>(open<RQFeedbackViewController>(RQMyMoreController::kFeedbackScreen));
    ASSERT_TRUE(feedback);
    ASSERT_TRUE(tvx::test::tapAndType(feedback->headView()->textView(), QStringLiteral("  ")));
    // The address typed last, with the cursor still in its field, is the one sent.
    ASSERT_TRUE(tvx::test::tapOnWindow(feedback->fieldOfRow(1)));
    tvx::test::replaceText(QApplication::focusWidget(), QStringLiteral("zhang.wei@torvex.example"));
    tapProfile(footerButton(feedback));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_navigation->topViewController() == m_root; }));
    EXPECT_EQ(hudText(), QStringLiteral("反馈成功"));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    const DemoRequestRecord sent = m_session->backend().lastRequest(QStringLiteral("doFeedbackApp"));
    EXPECT_EQ(sent.field(QStringLiteral("content")), QStringLiteral("  "));
    EXPECT_EQ(sent.field(QStringLiteral("email")), QStringLiteral("zhang.wei@torvex.example"));
    EXPECT_EQ(sent.field(QStringLiteral("phone")), UserInfo::userInfo()->empMobileNo);
}

// Nothing covers the screen while the feedback is on its way: the fields still answer a tap.
TEST_F(MorePagesTest, FeedbackOnItsWayLeavesTheScreenUsable)
{
    m_session->signIn();
    auto *feedback = qobject_cast<RQFeedbackViewController *>(open<RQFeedbackViewController>(RQMyMoreController::kFeedbackScreen));
    ASSERT_TRUE(feedback);
    // The reply is held back far longer than the test runs.
    m_session->backend().injectFault(QStringLiteral("doFeedbackApp"), DemoFault::delay(600000), 1);
    tvx::test::replaceText(feedback->headView()->textView(), QStringLiteral("行程单打印很方便"));
    tapProfile(footerButton(feedback));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_session->backend().requestCount(QStringLiteral("doFeedbackApp")) == 1; }));
    EXPECT_FALSE(RQProgressHUB::isVisible());
    tapProfile(feedback->fieldOfRow(0));
    EXPECT_EQ(QApplication::focusWidget(), feedback->fieldOfRow(0));
    EXPECT_EQ(m_navigation->topViewController(), feedback);
}

TEST_F(MorePagesTest, BusinessCardShowsTheCompanyRowsInOrder)
{
    EXPECT_EQ(EnterpriseBusinessCardController::cardSizeForScreenWidth(375), QSizeF(345, 465.75));
    EXPECT_EQ(EnterpriseBusinessCardController::cardSizeForScreenWidth(320), QSizeF(290, 391.5));

    m_session->signIn();
    auto *card = open<EnterpriseBusinessCardController>(EnterpriseBusinessCardController::kScreenName);
    ASSERT_TRUE(card);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return card->rowsView() != nullptr; }));
    EXPECT_EQ(card->companyNameLabel()->text(), QStringLiteral("托维克斯演示集团有限公司"));
    QStringList captions;
    QStringList values;
    for (QWidget *view : card->rowsView()->leftViews())
        captions << qobject_cast<QLabel *>(view)->text();
    for (QWidget *view : card->rowsView()->rightViews())
        values << qobject_cast<QLabel *>(view)->text();
    EXPECT_EQ(captions, EnterpriseBusinessCardController::rowCaptions());
    EXPECT_EQ(values.value(1), QStringLiteral("91310115MA1K3TVX8N"));
    EXPECT_EQ(values.value(5), QStringLiteral("1219 0858 6610 601"));
    // No logo address: the application's own logo.
    EXPECT_FALSE(card->logoView()->pixmap().isNull());
}

TEST_F(MorePagesTest, BusinessCardRepliesThatCannotBeShown)
{
    m_session->signIn();
    struct CardReply
    {
        const char *name;
        QJsonObject envelope;
        QString hud;
        int rows;
    };
    const QList<CardReply> cases = {
        {"a text instead of the card", DemoEnvelope::success(QStringLiteral("托维克斯")),
         QStringLiteral("企业名片数据有误,请稍后重试"), 0},
        {"a refusal", DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("企业信息不存在")),
         QStringLiteral("企业信息不存在"), 0},
        {"empty values", DemoEnvelope::success(QJsonObject{{QStringLiteral("name"), QStringLiteral("")}}), QString(), 6},
    };
    for (const CardReply &row : cases) {
        SCOPED_TRACE(row.name);
        m_session->backend().scriptReply(QStringLiteral("corpInfoApp"), row.envelope, 1);
        auto *card = open<EnterpriseBusinessCardController>(RQMyCenterViewController::kBusinessCardScreen);
        ASSERT_TRUE(card);
        const int before = m_session->backend().requestCount(QStringLiteral("corpInfoApp"));
        ASSERT_TRUE(tvx::test::waitUntil([&] { return !m_session->backend().requests(QStringLiteral("corpInfoApp")).isEmpty(); }));
        Q_UNUSED(before);
        if (!row.hud.isEmpty())
            ASSERT_TRUE(tvx::test::waitUntil([&] { return hudText() == row.hud; }));
        else
            ASSERT_TRUE(tvx::test::waitUntil([&] { return card->rowsView() != nullptr; }));
        // Every row shows, even without its value.
        EXPECT_EQ(card->rowsView() ? int(card->rowsView()->leftViews().size()) : 0, row.rows);
        m_navigation->popToRootViewControllerAnimated(false);
        flush();
        m_session->backend().clearRequests();
    }
}

// A company logo from the user record's address is scaled to fit the 50-pt strip at the card's
// top, proportions kept, and centred in it.
TEST_F(MorePagesTest, BusinessCardFitsTheCompanyLogoIntoItsStrip)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto drawnPicture = [&folder](const QString &name, QSize size) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(200, 30, 30));
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path));
        return QUrl::fromLocalFile(path);
    };
    struct Logo
    {
        const char *name;
        QUrl url;
        QSize fitted;
    };
    const QList<Logo> cases = {
        // 640 x 427, from the demo back end.
        {"a photo", QUrl(m_session->backend().baseUrl() + QStringLiteral("/hotelphotos/H001/photo-1.jpg")), QSize(75, 50)},
        {"a wide strip, scaled up", drawnPicture(QStringLiteral("wide.png"), QSize(100, 20)), QSize(250, 50)},
        {"a very wide one, as wide as the card", drawnPicture(QStringLiteral("long.png"), QSize(1000, 50)), QSize(345, 17)},
        // The company's address names its own logo: none stands in for it, not the bundled one.
        {"one that cannot be loaded", QUrl(m_session->backend().baseUrl() + QStringLiteral("/hotelphotos/H001/none.jpg")), QSize(0, 0)},
    };
    m_session->signIn();
    for (const Logo &row : cases) {
        SCOPED_TRACE(row.name);
        std::optional<UserInfo> user = UserInfo::userInfo();
        ASSERT_TRUE(user);
        user->logoURL = row.url.toString();
        ASSERT_TRUE(user->save());
        auto *card = open<EnterpriseBusinessCardController>(RQMyCenterViewController::kBusinessCardScreen);
        ASSERT_TRUE(card);
        QLabel *logo = card->logoView();
        const auto fittedSize = [logo] { return logo->pixmap().deviceIndependentSize().toSize(); };
        const auto near = [](QSize a, QSize b) { return qAbs(a.width() - b.width()) <= 1 && qAbs(a.height() - b.height()) <= 1; };
        EXPECT_TRUE(tvx::test::waitUntil([&] { return near(fittedSize(), row.fitted); }, 10000))
            << fittedSize().width() << "x" << fittedSize().height();
        EXPECT_EQ(logo->geometry(), QRect(0, 21, 345, 50));
        EXPECT_EQ(logo->alignment(), Qt::AlignCenter);
        m_navigation->popToRootViewControllerAnimated(false);
        flush();
    }
}

TEST_F(MorePagesTest, AboutShowsTheVersionAndOpensOnlyWebAddresses)
{
    RQLinkOpener::setHandler([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
    auto *about = qobject_cast<RQAboutViewController *>(openFromMorePage(QStringLiteral("关于我们")));
    ASSERT_TRUE(about);
    EXPECT_EQ(about->versionNoLabel()->text(), QStringLiteral("版本号:V") + DeviceManager::share()->appVersion());
    EXPECT_FALSE(DeviceManager::share()->appVersion().isEmpty());
    EXPECT_EQ(about->deviceUUIDLabel()->text(), DeviceManager::share()->deviceUUID());
    const QString link = RQQRCodeDecoder::stringFromCiImage(about->qrCodeImage());
    EXPECT_EQ(link, QStringLiteral("https://www.torvex.example/app/download"));

    // A long press on the code reads it and asks before anything opens.
    const QPoint qrCentre = about->qrCodeImageView()->mapTo(m_window.get(), about->qrCodeImageView()->rect().center());
    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, qrCentre);
    ASSERT_TRUE(tvx::test::waitUntil([] { return shownAlert(QStringLiteral("喜闻乐见")) != nullptr; }));
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, qrCentre);
    EXPECT_EQ(shownAlert(QStringLiteral("喜闻乐见"))->messageLabel()->text(),
              QStringLiteral("成功识别二维码,是否在safari中打开链接?\n二维码内容:") + link);
    EXPECT_TRUE(m_opened.isEmpty());
    tapAlertButton(QStringLiteral("喜闻乐见"), QStringLiteral("打开"));
    EXPECT_EQ(m_opened, QList<QUrl>{QUrl(link)});

    // Texts that are not web addresses are shown, never opened.
    for (const QString &text : {QStringLiteral("javascript:alert(1)"), QStringLiteral("file:///etc/passwd"),
                                QStringLiteral("纯文本内容")}) {
        SCOPED_TRACE(text.toStdString());
        about->alertWithString(text);
        AlertViewController *alert = shownAlert(QStringLiteral("喜闻乐见"));
        ASSERT_TRUE(alert);
        for (QAbstractButton *button : alert->buttons())
            EXPECT_NE(button->text(), QStringLiteral("打开"));
        tapAlertButton(QStringLiteral("喜闻乐见"), QStringLiteral("确定"));
    }
    EXPECT_EQ(m_opened.size(), 1);

    // A desktop that cannot open it says so; the application goes on.
    RQLinkOpener::setHandler([](const QUrl &) { return false; });
    about->alertWithString(link);
    tapAlertButton(QStringLiteral("喜闻乐见"), QStringLiteral("打开"));
    EXPECT_EQ(hudText(), QStringLiteral("无法打开该链接"));

    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    about->setQrCodeImage(blank);
    about->longPressed();
    EXPECT_EQ(hudText(), QStringLiteral("未能成功识别图片二维码"));
}

TEST_F(MorePagesTest, AboutSizesFollowTheScreenClass)
{
    const RQAboutViewController::AboutLayout small = RQAboutViewController::layoutForDeviceType(1);
    EXPECT_EQ(small.qrCodeSide, 180);
    EXPECT_EQ(small.logoSize, QSizeF(160, 73));
    const RQAboutViewController::AboutLayout tall = RQAboutViewController::layoutForDeviceType(5);
    EXPECT_EQ(tall.qrCodeSide, 300);
    EXPECT_EQ(tall.buildVersionBottom, 128);
    EXPECT_EQ(RQAboutViewController::layoutForDeviceType(3).qrCodeSide, 250);
}

TEST_F(MorePagesTest, GuideTopicsOpenTheirPages)
{
    const QRectF third = RQOperationGuideViewController::buttonFrame(4, 375);
    EXPECT_NEAR(third.width(), 131.25, 0.005);
    EXPECT_NEAR(third.height(), 139.11, 0.005);
    EXPECT_NEAR(third.x(), 37.5, 0.005);
    EXPECT_NEAR(third.y(), 390.73, 0.005);
    EXPECT_NEAR(RQOperationGuideViewController::buttonFrame(1, 375).x(), 37.5 + 131.25 + 37.5, 0.005);
    EXPECT_NEAR(RQOperationGuideViewController::buttonFrame(2, 375).y(), 214.11, 0.005);

    auto *guide = qobject_cast<RQOperationGuideViewController *>(open<RQOperationGuideViewController>(RQMyMoreController::kOperationGuideScreen));
    ASSERT_TRUE(guide);
    ASSERT_EQ(guide->array().size(), 5);
    EXPECT_GE(guide->headView()->height(), 569);
    tapProfile(guide->topicButton(1));
    auto *pager = qobject_cast<RQOperationProcessViewController *>(m_navigation->topViewController());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->title(), QStringLiteral("酒店"));
    EXPECT_EQ(pager->imageArray().size(), 5);
    EXPECT_EQ(pager->pageControl()->numberOfPages(), 5);
    EXPECT_EQ(RQOperationProcessViewController::pageForOffset(180, 375), 0);
    EXPECT_EQ(RQOperationProcessViewController::pageForOffset(190, 375), 1);
    m_navigation->popViewControllerAnimated(false);
    flush();

    QList<RQOperationGuideViewController::GuideTopic> topics = guide->array();
    topics[2].imageArray.clear();
    guide->setArray(topics);
    tapProfile(guide->topicButton(2));
    EXPECT_EQ(hudText(), QStringLiteral("暂无信息"));
    EXPECT_EQ(m_navigation->topViewController(), guide);
}

} // namespace

namespace {

// The darkest grey level among a widget's drawn pixels (255 when nothing is drawn).
int darkestGrey(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

TEST_F(MorePagesTest, FeedbackPlaceholderIsGreyAndTypedTextIsNot)
{
    m_session->signIn();
    auto *feedback = qobject_cast<RQFeedbackViewController *>(open<RQFeedbackViewController>(RQMyMoreController::kFeedbackScreen));
    ASSERT_TRUE(feedback);
    PlaceholderTextView *box = feedback->findChild<RQFeedbackHeadView *>()->textView();
    ASSERT_TRUE(box);
    QCoreApplication::processEvents();
    auto *placeholder = box->findChild<QLabel *>(QStringLiteral("placeholderLabel"));
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->text(), QStringLiteral("请填写反馈意见"));
    // Light grey, well apart from the black of typed words.
    EXPECT_GT(darkestGrey(placeholder), 120);
    ASSERT_TRUE(tvx::test::tapAndType(box->viewport(), QStringLiteral("报销单无法提交")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_LT(darkestGrey(box->viewport()), 80);
}

} // namespace
