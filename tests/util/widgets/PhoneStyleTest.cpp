#include "RQPhoneStyle.h"
#include "TestDesktopPieces.h"
#include "TestScreenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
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
        // Drags of earlier tests are no motion of this area's user.
        RQPhoneStyle::forgetUserMotion();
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

TEST_F(PhoneStyleTest, TheIndicatorShowsWhileTheUserMovesTheContentOnly)
{
    const QRect band(375 - RQPhoneStyle::kBandWidth, 0, RQPhoneStyle::kBandWidth, 400);
    EXPECT_EQ(inkIn(area.grab().toImage(), band), 0) << "nothing at rest";
    // The screen moving its content by itself (a list laid out anew, a field brought into view)
    // shows nothing.
    area.verticalScrollBar()->setValue(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(inkIn(area.grab().toImage(), band), 0);
    EXPECT_FALSE(RQPhoneStyle::isIndicatorShown(area.verticalScrollBar()));

    // The user turning the wheel does.
    const QPointF at(100, 100);
    QWheelEvent wheel(at, area.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area.viewport(), &wheel);
    QCoreApplication::processEvents();
    EXPECT_GT(area.verticalScrollBar()->value(), 300);
    const QImage moving = area.grab().toImage();
    EXPECT_GT(inkIn(moving, band), 0);
    EXPECT_TRUE(RQPhoneStyle::isIndicatorShown(area.verticalScrollBar()));
    // Thin: no ink left of the band.
    EXPECT_EQ(inkIn(moving, QRect(0, 0, 375 - RQPhoneStyle::kBandWidth, 400)), 0);
    // A moment after the content stops it is gone again.
    QTRY_VERIFY_WITH_TIMEOUT(!RQPhoneStyle::isIndicatorShown(area.verticalScrollBar()), RQPhoneStyle::kShownMs + 2000);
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
    tvx::test::saveScreenshot(&page, shot, QStringLiteral("phone-style-controls.png"));
}

TEST(PhoneStyleFields, TextFieldsAreRoundedWithoutFocusRingAndKeepTheirCaretOnFocus)
{
    QWidget page;
    QPalette grey = page.palette();
    grey.setColor(QPalette::Window, QColor(239, 239, 244));
    page.setPalette(grey);
    page.setAutoFillBackground(true);
    page.resize(300, 200);
    QLineEdit first(QStringLiteral("北京"), &page);
    first.setGeometry(10, 10, 200, 32);
    QLineEdit second(QStringLiteral("上海市静安区"), &page);
    second.setGeometry(10, 60, 200, 32);
    QPlainTextEdit reason(&page);
    reason.setGeometry(10, 110, 200, 60);
    page.show();
    QCoreApplication::processEvents();

    const QImage rest = page.grab().toImage();
    for (QWidget *field : std::initializer_list<QWidget *>{&first, &reason}) {
        const QRect r = field->geometry();
        // Rounded: the very corner shows the page behind the field; the middle of each edge is
        // the hairline, just inside it the field's white.
        EXPECT_EQ(rest.pixelColor(r.topLeft()), QColor(239, 239, 244)) << field->metaObject()->className();
        const QColor edge = rest.pixelColor(r.center().x(), r.top());
        EXPECT_NEAR(edge.red(), 204, 20) << field->metaObject()->className();
        EXPECT_EQ(rest.pixelColor(r.center().x(), r.top() + 3), QColor(Qt::white)) << field->metaObject()->className();
    }

    // Focus from the keyboard's next key: the field keeps its caret and selects nothing.
    second.setCursorPosition(2);
    first.setFocus(Qt::OtherFocusReason);
    second.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(second.hasFocus());
    EXPECT_FALSE(second.hasSelectedText());
    EXPECT_EQ(second.cursorPosition(), 2);
    first.setFocus(Qt::BacktabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_FALSE(first.hasSelectedText());

    // No focus ring: the edge of the field looks the same with and without the focus.
    const auto edgeOf = [](QLineEdit &field) {
        const QImage shot = field.grab().toImage();
        QList<QRgb> edge;
        for (int x = 0; x < shot.width(); ++x)
            edge << shot.pixel(x, 0) << shot.pixel(x, 1) << shot.pixel(x, shot.height() - 1) << shot.pixel(x, shot.height() - 2);
        for (int y = 0; y < shot.height(); ++y)
            edge << shot.pixel(0, y) << shot.pixel(1, y) << shot.pixel(shot.width() - 1, y) << shot.pixel(shot.width() - 2, y);
        return edge;
    };
    ASSERT_TRUE(first.hasFocus());
    const QList<QRgb> focused = edgeOf(first);
    second.setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(edgeOf(first), focused);
}

TEST(PhoneStyleDesktopPieces, AreFoundInAWindowAndTheApplicationsOwnControlsAreNot)
{
    QWidget phone;
    phone.resize(375, 300);
    QLineEdit field(QStringLiteral("上海"), &phone);
    field.setGeometry(10, 10, 200, 32);
    QPushButton button(QStringLiteral("确定"), &phone);
    button.setGeometry(10, 50, 80, 32);
    QPlainTextEdit reason(&phone);
    reason.setGeometry(10, 90, 200, 60);
    phone.show();
    field.setFocus();
    QCoreApplication::processEvents();
    const QStringList none = tvx::test::desktopPieces(&phone);
    EXPECT_TRUE(none.isEmpty()) << none.join(QLatin1Char('\n')).toStdString();

    QWidget desktop;
    desktop.resize(375, 300);
    QComboBox combo(&desktop);
    combo.setObjectName(QStringLiteral("lookIn"));
    combo.addItem(QStringLiteral("/tmp"));
    combo.setGeometry(10, 10, 200, 32);
    QSpinBox spin(&desktop);
    spin.setGeometry(10, 50, 80, 32);
    QScrollArea area(&desktop);
    area.setGeometry(10, 100, 200, 100);
    auto *content = new QWidget;
    content->setFixedSize(200, 600);
    area.setWidget(content);
    desktop.show();
    QCoreApplication::processEvents();
    // An indicator the screen leaves up although nobody moves the content.
    area.verticalScrollBar()->setSliderDown(true);
    area.verticalScrollBar()->setValue(100);
    area.verticalScrollBar()->setSliderDown(false);
    const QStringList pieces = tvx::test::desktopPieces(&desktop);
    const auto has = [&pieces](const QString &text) {
        return std::any_of(pieces.begin(), pieces.end(), [&text](const QString &piece) { return piece.contains(text); });
    };
    EXPECT_TRUE(has(QStringLiteral("QComboBox 'lookIn': a combo box"))) << pieces.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(has(QStringLiteral("QSpinBox"))) << pieces.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(has(QStringLiteral("a scroll bar shown at rest"))) << pieces.join(QLatin1Char('\n')).toStdString();
}

} // namespace
