#include "RQPhoneStyle.h"
#include "TestScreenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Pixels of the image that differ from white.
int inkIn(const QImage &image, const QRect &area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.pixelColor(x, y) != QColor(Qt::white);
    }
    return ink;
}

class PhoneStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area.resize(375, 400);
        auto *content = new QWidget;
        content->setFixedSize(375, 1600);
        QPalette white = area.palette();
        white.setColor(QPalette::Window, Qt::white);
        area.setPalette(white);
        area.setFrameShape(QFrame::NoFrame);
        area.setWidget(content);
        area.show();
        QCoreApplication::processEvents();
    }
    QScrollArea area;
};

} // namespace

TEST_F(PhoneStyleTest, TheApplicationRunsOnIt)
{
    EXPECT_TRUE(qobject_cast<RQPhoneStyle *>(QApplication::style()));
}

TEST_F(PhoneStyleTest, ScrollBarsLieOverTheContentWithoutArrows)
{
    QScrollBar *bar = area.verticalScrollBar();
    // The content keeps the whole width: nothing moves when a list grows past the screen.
    EXPECT_EQ(area.viewport()->width(), 375);
    EXPECT_LE(bar->width(), RQPhoneStyle::kBandWidth);
    EXPECT_EQ(bar->mapTo(&area, QPoint(bar->width() - 1, 0)).x(), 374);

    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    option.sliderPosition = bar->value();
    for (auto arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
        EXPECT_TRUE(bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar).isEmpty());
    // The thumb is as long as the share of the content in view (400 of 1600).
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    EXPECT_NEAR(thumb.height(), bar->height() / 4, 2);
}

TEST_F(PhoneStyleTest, TheIndicatorShowsWhileTheContentMovesOnly)
{
    const QRect band(375 - RQPhoneStyle::kBandWidth, 0, RQPhoneStyle::kBandWidth, 400);
    EXPECT_EQ(inkIn(area.grab().toImage(), band), 0) << "nothing at rest";
    area.verticalScrollBar()->setValue(600);
    QCoreApplication::processEvents();
    const QImage moving = area.grab().toImage();
    EXPECT_GT(inkIn(moving, band), 0);
    // Thin: no ink left of the band.
    EXPECT_EQ(inkIn(moving, QRect(0, 0, 375 - RQPhoneStyle::kBandWidth, 400)), 0);
    // A moment after the content stops it is gone again.
    QTest::qWait(RQPhoneStyle::kShownMs + 200);
    EXPECT_EQ(inkIn(area.grab().toImage(), band), 0);
}

TEST(PhoneStyleText, ALineTooLongForItsPlaceEndsInAnEllipsis)
{
    const QString name = QStringLiteral("托维克斯演示集团华东分公司财务共享服务中心费用审核部");
    const struct {
        int width;
        bool wrap;
        bool elided;
    } cases[] = {{120, false, true}, {600, false, false}, {120, true, false}};
    for (const auto &c : cases) {
        QLabel label(name);
        label.setWordWrap(c.wrap);
        label.resize(c.width, 20);
        QLabel expected(c.elided ? label.fontMetrics().elidedText(name, Qt::ElideRight, c.width) : name);
        expected.setWordWrap(c.wrap);
        expected.resize(c.width, 20);
        const bool same = label.grab().toImage() == expected.grab().toImage();
        EXPECT_TRUE(same) << c.width << (c.wrap ? " wrapped" : "");
        EXPECT_EQ(label.text(), name) << "the label keeps its whole text";
    }
}

TEST(PhoneStyleControls, PushButtonsAreFlatTitlesCheckBoxesRoundMarks)
{
    QWidget page;
    QPalette white = page.palette();
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);
    page.setAutoFillBackground(true);
    page.resize(200, 100);
    QPushButton plain(QStringLiteral("编辑"), &page);
    plain.setGeometry(10, 10, 60, 30);
    QPushButton ticked(QStringLiteral("详情"), &page);
    ticked.setCheckable(true);
    ticked.setChecked(true);
    ticked.setGeometry(80, 10, 60, 30);
    QCheckBox check(&page);
    check.setChecked(true);
    check.setGeometry(150, 10, 30, 30);
    page.show();
    QCoreApplication::processEvents();
    const QImage shot = page.grab().toImage();
    const QColor tint = RQPhoneStyle::tintColor();
    for (QPushButton *button : {&plain, &ticked}) {
        const QRect area = button->geometry();
        // No bevel or border: the edges of the button are the page's white.
        const QRect edges[] = {QRect(area.left(), area.top(), area.width(), 3), QRect(area.left(), area.bottom() - 2, area.width(), 3),
                               QRect(area.left(), area.top(), 3, area.height()), QRect(area.right() - 2, area.top(), 3, area.height())};
        for (const QRect &edge : edges)
            EXPECT_EQ(inkIn(shot, edge), 0) << button->text().toStdString();
        // The title is drawn in the tint colour.
        int tinted = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                tinted += pixel.blue() > 200 && pixel.red() < 120;
            }
        EXPECT_GT(tinted, 10) << button->text().toStdString();
    }
    // The ticked check box is a tint-coloured disc, not a desktop box.
    QStyleOptionButton option;
    option.initFrom(&check);
    const QRect mark = check.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &check).translated(check.pos());
    EXPECT_GE(mark.width(), 18);
    // Above the tick, inside the disc.
    const QColor centre = shot.pixelColor(mark.center().x(), mark.top() + mark.height() / 4);
    EXPECT_NEAR(centre.blue(), tint.blue(), 30);
    EXPECT_NEAR(centre.red(), tint.red(), 30);
    shot.save(tvx::test::screenshotDir() + QStringLiteral("/phone-style-controls.png"));
}
