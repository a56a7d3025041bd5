// The progress HUD: what it shows, what it blocks, and when it goes.
#include "BaseNavigationController.h"
#include "RQHUDView.h"
#include "RQError.h"
#include "RQProgressHUB.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class HudTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RQProgressHUB::setDelayScale(0.05);
        BaseNavigationController::setTransitionDuration(0);
        window.resize(375, 667);
        window.show();
        RQProgressHUB::setMainWindow(&window);
        RQProgressHUB::share()->initTorvexEffect();
    }
    void TearDown() override
    {
        RQProgressHUB::dismiss();
        RQProgressHUB::setMainWindow(nullptr);
    }
    RQHUDView *hud() const { return RQProgressHUB::hudView(); }

    QWidget window;
};

struct NoticeCase
{
    const char *name;
    QString given;
    QString shown;
};

class HudNotice : public HudTest, public ::testing::WithParamInterface<NoticeCase>
{
};

TEST_P(HudNotice, ServerExceptionsAreNeverShown)
{
    RQProgressHUB::showWithText(GetParam().given);
    ASSERT_TRUE(RQProgressHUB::isVisible());
    EXPECT_EQ(hud()->text(), GetParam().shown);
    EXPECT_EQ(hud()->mode(), RQHUDView::Info);
    EXPECT_EQ(hud()->maskType(), RQProgressHUB::MaskTypeNone);
    EXPECT_EQ(hud()->parentWidget(), &window);
    EXPECT_EQ(hud()->objectName(), QStringLiteral("RQProgressHUB"));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HudNotice,
    ::testing::Values(NoticeCase{"plain", QStringLiteral("保存成功"), QStringLiteral("保存成功")},
                      NoticeCase{"alone", QStringLiteral("java.lang"), QStringLiteral("服务器异常, 请稍后重试")},
                      NoticeCase{"inside", QStringLiteral("处理失败:java.lang.IllegalStateException: x"),
                                 QStringLiteral("服务器异常, 请稍后重试")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HudTest, NothingToSayDismisses)
{
    for (const QVariant &nothing : {QVariant(), QVariant(QString()), QVariant(QStringLiteral("")), QVariant(42)}) {
        RQProgressHUB::showLoadingWithText(QStringLiteral("加载中"));
        ASSERT_TRUE(RQProgressHUB::isVisible());
        RQProgressHUB::showWithText(nothing);
        EXPECT_FALSE(RQProgressHUB::isVisible());
    }
}

TEST_F(HudTest, ARequestsEndClosesTheLoadingOrSaysWhy)
{
    const struct {
        const char *name;
        bool success;
        RQError error;
        bool visible;
        QString shown;
    } rows[] = {
        {"success", true, RQError(), false, QString()},
        {"success with a message", true, RQError(1, QStringLiteral("忽略")), false, QString()},
        {"failure", false, RQError(2, QStringLiteral("网络不给力")), true, QStringLiteral("网络不给力")},
        {"failure without text", false, RQError(), false, QString()},
    };
    for (const auto &row : rows) {
        RQProgressHUB::showLoadingWithText(QStringLiteral("加载中"));
        EXPECT_EQ(RQProgressHUB::endRequest(row.success, row.error), row.success) << row.name;
        EXPECT_EQ(RQProgressHUB::isVisible(), row.visible) << row.name;
        if (row.visible) {
            EXPECT_EQ(hud()->text(), row.shown) << row.name;
            EXPECT_EQ(hud()->mode(), RQHUDView::Info) << row.name;
        }
    }
}

TEST_F(HudTest, LoadingModesAndMaskTypes)
{
    RQProgressHUB::showLoadingWithText(QString());
    EXPECT_EQ(hud()->mode(), RQHUDView::Spinner);
    EXPECT_TRUE(hud()->text().isNull());
    EXPECT_TRUE(hud()->testAttribute(Qt::WA_TransparentForMouseEvents));

    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("提交中"));
    EXPECT_EQ(hud()->maskType(), RQProgressHUB::MaskTypeClear);
    EXPECT_FALSE(hud()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Operations without a mask type keep the last one set.
    RQProgressHUB::showErrorWithText(QStringLiteral("失败"));
    EXPECT_EQ(hud()->maskType(), RQProgressHUB::MaskTypeClear);
    EXPECT_EQ(hud()->mode(), RQHUDView::Error);
    EXPECT_EQ(hud()->foregroundColor(), QColor(Qt::white));
}

TEST_F(HudTest, LoadingThatCanGoBackLeavesTheBarFree)
{
    RQProgressHUB::showLoadingCanGoBackWithText(QStringLiteral("加载中"));
    QWidget *catcher = RQProgressHUB::share()->backgroundView();
    ASSERT_EQ(catcher->parentWidget(), &window);
    EXPECT_TRUE(catcher->isVisible());
    EXPECT_EQ(catcher->geometry(), QRect(0, 64, 375, 603));
    EXPECT_EQ(window.childAt(100, 300), catcher);
    EXPECT_NE(window.childAt(20, 40), catcher);
    RQProgressHUB::showWithText(QStringLiteral("好了"));
    EXPECT_EQ(catcher->parentWidget(), nullptr);
}

TEST_F(HudTest, DelayedSuccessDismissLeavesALaterLoadingHud)
{
    int calls = 0;
    RQProgressHUB::showSuccessText(QStringLiteral("提交成功"), [&] { ++calls; });
    EXPECT_EQ(hud()->mode(), RQHUDView::Success);
    RQProgressHUB::showLoadingWithText(QStringLiteral("加载中"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return calls == 1; }));
    EXPECT_TRUE(RQProgressHUB::isVisible());
    EXPECT_EQ(hud()->mode(), RQHUDView::Spinner);

    // Alone, the notice goes after its delay, also without a block.
    RQProgressHUB::showSuccessText(QStringLiteral("已保存"));
    ASSERT_TRUE(tvx::test::waitUntil([] { return !RQProgressHUB::isVisible(); }, 1000));
}

// Pixels of the area brighter than the level in all three channels: the HUD's white ink.
int inkPixels(const QImage &image, const QRect &area, int level = 200)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += pixel.red() > level && pixel.green() > level && pixel.blue() > level;
        }
    }
    return count;
}

TEST_F(HudTest, AToastIsACardThatShowsItsWholeTextLongEnoughToRead)
{
    // A screen full of dark text under the card.
    QLabel page(&window);
    page.setGeometry(window.rect());
    page.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    page.setStyleSheet(QStringLiteral("background: white; color: black; font-size: 15px;"));
    page.setText(QStringList(40, QStringLiteral("差旅报销单 ABCDEFGHIJKLMNOPQRSTUVWXYZ 主表区金额必须等于支付信息")).join(QLatin1Char('\n')));
    page.show();

    const struct {
        const char *name;
        QString text;
        int lines;
    } rows[] = {
        {"one line", QStringLiteral("保存成功"), 1},
        {"two lines", QStringLiteral("主表区金额必须等于支付信息实付金额汇总"), 2},
        {"a long word", QStringLiteral("-[RQReceiptManager(Check) _logic_valid2]"), 2},
    };
    int shorter = 0;
    for (const auto &row : rows) {
        RQProgressHUB::showWithText(row.text);
        ASSERT_TRUE(RQProgressHUB::isVisible()) << row.name;
        const QRect box = hud()->boxRect();
        const QRect text = hud()->textRect();
        EXPECT_EQ(hud()->textLines().size(), row.lines) << row.name << " " << hud()->textLines().join('|').toStdString();
        EXPECT_TRUE(box.adjusted(8, 8, -8, -8).contains(text)) << row.name;
        const QFontMetricsF metrics(hud()->textFont());
        for (const QString &line : hud()->textLines())
            EXPECT_LE(metrics.horizontalAdvance(line), text.width()) << row.name;
        EXPECT_LE(metrics.lineSpacing() * hud()->textLines().size(), text.height() + 1) << row.name;

        // All of the text's ink is drawn, inside the card: as much as the text drawn on one line
        // over the card's colour.
        const QImage shown = window.grab().toImage();
        QImage alone(QSize(int(metrics.horizontalAdvance(row.text)) + 20, int(metrics.height()) + 10), QImage::Format_RGB32);
        alone.fill(shown.pixelColor(box.left() + 20, box.top() + 8));
        {
            QPainter painter(&alone);
            painter.setFont(hud()->textFont());
            painter.setPen(Qt::white);
            painter.drawText(QPointF(10, 5 + metrics.ascent()), row.text);
        }
        const int expected = inkPixels(alone, alone.rect());
        const int drawn = inkPixels(shown, text.adjusted(-4, -4, 4, 4));
        EXPECT_NEAR(drawn, expected, expected * 0.1) << row.name;

        // The text beneath does not read through the card: its margins are one even colour.
        const QRect margin(box.left() + 14, box.top() + 2, box.width() - 28, 12);
        int darkest = 255, lightest = 0;
        for (int y = margin.top(); y <= margin.bottom(); ++y) {
            for (int x = margin.left(); x <= margin.right(); ++x) {
                const int level = qGray(shown.pixel(x, y));
                darkest = std::min(darkest, level);
                lightest = std::max(lightest, level);
            }
        }
        EXPECT_LE(lightest - darkest, 12) << row.name;

        // Shown long enough to read: two seconds at least, longer for a longer text.
        RQProgressHUB::setDelayScale(1);
        const int duration = RQHUDView::displayDurationMs(row.text);
        RQProgressHUB::setDelayScale(0.05);
        EXPECT_GE(duration, 2000) << row.name;
        EXPECT_GE(duration, shorter) << row.name;
        shorter = duration;
    }

    // In real time the shortest notice stays its whole reading time, never less (a busy
    // machine can only make it later), and then goes.
    RQProgressHUB::setDelayScale(1);
    const QString saved = QStringLiteral("保存成功");
    QElapsedTimer shown;
    shown.start();
    RQProgressHUB::showWithText(saved);
    ASSERT_TRUE(tvx::test::waitUntil([] { return !RQProgressHUB::isVisible(); }, 20000));
    EXPECT_GE(shown.elapsed(), RQHUDView::displayDurationMs(saved));
    RQProgressHUB::setDelayScale(0.05);
}

// The timers of a notice shown before never close the one shown now.
TEST_F(HudTest, AnOlderNoticesTimerLeavesTheNewerNotice)
{
    const struct {
        const char *name;
        bool success; // a success notice with its delayed block, else a plain notice
    } rows[] = {{"notice", false}, {"success", true}};
    for (const auto &row : rows) {
        bool blockRan = false;
        RQProgressHUB::setDelayScale(0.05);
        if (row.success)
            RQProgressHUB::showSuccessText(QStringLiteral("提交成功"), [&blockRan] { blockRan = true; });
        else
            RQProgressHUB::showWithText(QStringLiteral("旧的提示"));
        // The newer notice reads for minutes; the older one's time is a tenth of a second.
        RQProgressHUB::setDelayScale(100);
        RQProgressHUB::showWithText(QStringLiteral("新的提示"));
        RQProgressHUB::setDelayScale(0.05);
        if (row.success)
            ASSERT_TRUE(tvx::test::waitUntil([&blockRan] { return blockRan; })) << row.name;
        else
            QTest::qWait(10 * RQHUDView::displayDurationMs(QStringLiteral("旧的提示")));
        EXPECT_TRUE(RQProgressHUB::isVisible()) << row.name;
        EXPECT_EQ(hud()->text(), QStringLiteral("新的提示")) << row.name;
        RQProgressHUB::dismiss();
    }
}

// A notice from a layer that runs before any window exists (a request failing at start) shows
// the HUD as a window of its own; the first real window then takes it in, and closing that
// window takes the HUD down with it.
TEST_F(HudTest, ANoticeNeverCoversAnOpenAlert)
{
    // An alert as the alert container shows one: a tagged backdrop over the window, a card in the middle.
    QWidget backdrop(&window);
    backdrop.setProperty("tag", RQHUDView::kAlertOverlayTag);
    backdrop.setGeometry(window.rect());
    QWidget card(&backdrop);
    card.setGeometry(56, 260, 262, 150);
    backdrop.show();
    RQProgressHUB::showWithText(QStringLiteral("节点已移动"));
    ASSERT_TRUE(RQProgressHUB::isVisible());
    const QRect box = hud()->boxRect().translated(hud()->pos());
    EXPECT_FALSE(box.intersects(card.geometry())) << box.y() << " " << box.height();
    EXPECT_TRUE(window.rect().contains(box));
    // With the alert gone the notice is in the middle again.
    backdrop.hide();
    EXPECT_EQ(hud()->boxRect().center().y(), hud()->rect().center().y());
}

TEST(HudWithoutWindowTest, ANoticeBeforeAnyWindowNeverCrashes)
{
    RQProgressHUB::setDelayScale(0.05);
    RQProgressHUB::setMainWindow(nullptr);
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    RQProgressHUB::showWithText(QStringLiteral("请求服务器失败, 请重试"));
    QCoreApplication::processEvents();
    {
        auto *window = new QWidget;
        window->resize(375, 667);
        window->show();
        RQProgressHUB::showWithText(QStringLiteral("再试一次"));
        QCoreApplication::processEvents();
        delete window;
    }
    RQProgressHUB::showWithText(QStringLiteral("又没有窗口了"));
    QCoreApplication::processEvents();
    RQProgressHUB::dismiss();
    QCoreApplication::processEvents();
    SUCCEED();
}

// A HUD box that nobody styled, as a screen's test or a notice before the launch shows it, has
// the look of every other: the dark box with white text.
TEST_F(HudTest, AnUnstyledBoxHasTheOneLook)
{
    QWidget page(&window);
    page.setGeometry(window.rect());
    page.setAutoFillBackground(true);
    QPalette white = page.palette();
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);
    page.show();
    RQHUDView box;
    box.showInWindow(&window, RQHUDView::Info, QStringLiteral("请选择行程单"), RQHUDView::MaskNone);
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    const QRect area = box.boxRect();
    // The box between its icon and its text, and beside the text: dark over the white page.
    EXPECT_LT(image.pixelColor(area.left() + 6, area.center().y()).lightness(), 128);
    const QRect text = box.textRect();
    ASSERT_FALSE(text.isEmpty());
    const QImage letters = image.copy(text);
    int whiteInk = 0;
    int darkInk = 0;
    for (int y = 0; y < letters.height(); ++y) {
        for (int x = 0; x < letters.width(); ++x) {
            const int lightness = letters.pixelColor(x, y).lightness();
            whiteInk += lightness > 230 ? 1 : 0;
            darkInk += lightness < 40 ? 1 : 0;
        }
    }
    EXPECT_GT(whiteInk, 20);
    EXPECT_EQ(darkInk, 0);
    box.dismiss();
}

} // namespace
