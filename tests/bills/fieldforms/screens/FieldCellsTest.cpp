#include "RQAttachment.h"
#include "RQBillAreaSectionView.h"
#include "RQBillHeadButtonCell.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailLabelCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQBillTailTextViewCell.h"
#include "RQBillDataCell.h"
#include "RQCertificationCell.h"
#include "RQColor.h"
#include "RQImage.h"
#include "RQQueryBillTypeInfo.h"
#include "RQReceiptCellHeight.h"
#include "RQReceiptCollectionViewCell.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// A money field of a bill line in a window of its own, with the last text it handed on.
struct MoneyField
{
    // Declared first: the field may still hand on its text while the window goes.
    QStringList handedOn;
    // Each report with its moment: "1:text" while typing, "2:text" when editing ended.
    QStringList reported;
    QWidget window;
    RQBillTailTextFieldCell *cell = nullptr;

    MoneyField()
    {
        // Phone-sized: the keypad that opens under the field must not cover it.
        window.resize(375, 667);
        cell = new RQBillTailTextFieldCell(&window);
        cell->setGeometry(0, 0, 375, 44);
        cell->setLeftContent(QStringLiteral("金额"));
        cell->setShowDecimalPad(true);
        cell->setFillLength(9);
        cell->setChangeText([this](RQBillTailTextFieldCell *, const QString &text) { handedOn.append(text); });
        cell->setChangeTextStatus([this](RQBillTailTextFieldCell *, const QString &text, qint64 status) {
            reported.append(QString::number(status) + QLatin1Char(':') + text);
        });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

struct TypingCase
{
    const char *name;
    const char *typed;
    const char *shown;
};

class MoneyTyping : public ::testing::TestWithParam<TypingCase>
{
};

// Keys typed into the focused amount field, one by one, as on the keypad.
TEST_P(MoneyTyping, KeysFollowTheMoneyRule)
{
    MoneyField field;
    ASSERT_TRUE(tvx::test::tapAndType(field.cell->tailTextFiled(), QString::fromUtf8(GetParam().typed)));
    EXPECT_EQ(field.cell->tailTextFiled()->text(), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(FieldCells, MoneyTyping,
                         ::testing::Values(TypingCase{"NineDigitsAndTwoPlaces", "123456789.12", "123456789.12"},
                                           TypingCase{"TenthDigitRefused", "1234567890", "123456789"},
                                           TypingCase{"ThirdPlaceRefused", "1.234", "1.23"},
                                           TypingCase{"LoneZeroBecomesZeroPoint", "0", "0."},
                                           TypingCase{"LettersRefused", "12a3", "123"},
                                           TypingCase{"SecondPointRefused", "1.2.3", "1.23"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FieldCells, PastedLeadingZerosGoAndEndingRoundsHalfAwayFromZero)
{
    MoneyField field;
    QLineEdit *line = field.cell->tailTextFiled();
    QApplication::clipboard()->setText(QStringLiteral("007"));
    ASSERT_TRUE(tvx::test::tapOnWindow(line));
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(line->text(), QStringLiteral("7"));

    // What the field holds when its editing ends: written by its row (a loaded amount with more
    // places) or typed.
    const struct
    {
        const char *held;
        const char *ended;
    } endings[] = {{"1.125", "1.13"}, {"", "0.00"}, {"2.5", "2.50"}, {"abc", "0.00"}};
    for (const auto &ending : endings) {
        field.handedOn.clear();
        field.cell->setTailContent(QString::fromUtf8(ending.held));
        ASSERT_TRUE(tvx::test::tapOnWindow(line));
        ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
        EXPECT_EQ(line->text(), QString::fromUtf8(ending.ended)) << ending.held;
        ASSERT_FALSE(field.handedOn.isEmpty()) << ending.held;
        EXPECT_EQ(field.handedOn.last(), QString::fromUtf8(ending.ended));
        // An amount reports only when its editing ends.
        EXPECT_EQ(field.reported, QStringList{QStringLiteral("2:") + QString::fromUtf8(ending.ended)}) << ending.held;
        field.reported.clear();
    }
}

TEST(FieldCells, TextModeRefusesPastItsLengthButTakesAPasteThatFits)
{
    MoneyField field;
    field.cell->setShowDecimalPad(false);
    field.cell->setFillLength(8);
    QLineEdit *line = field.cell->tailTextFiled();
    ASSERT_TRUE(tvx::test::tapAndType(line, QStringLiteral("123456789")));
    EXPECT_EQ(line->text(), QStringLiteral("12345678"));
    // Text is handed on as it is typed.
    ASSERT_FALSE(field.handedOn.isEmpty());
    EXPECT_EQ(field.handedOn.last(), QStringLiteral("12345678"));
    line->setSelection(0, 2);
    QApplication::clipboard()->setText(QStringLiteral("ab"));
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(line->text(), QStringLiteral("ab345678"));
    // Typing reports at every change, then once more when editing ends.
    EXPECT_EQ(field.reported.first(), QStringLiteral("1:1"));
    field.reported.clear();
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    EXPECT_EQ(field.reported, QStringList{QStringLiteral("2:ab345678")});

    // A text already longer than the limit (as loaded) stays whole; it may be shortened, not lengthened.
    field.cell->setTailContent(QStringLiteral("1234567890"));
    EXPECT_EQ(line->text(), QStringLiteral("1234567890"));
    ASSERT_TRUE(tvx::test::tapOnWindow(line));
    line->end(false);
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("x")));
    EXPECT_EQ(line->text(), QStringLiteral("1234567890"));
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Backspace));
    EXPECT_EQ(line->text(), QStringLiteral("123456789"));
}

TEST(FieldCells, ALongRemarkKeepsEveryCharacterAndCountsInRed)
{
    QWidget window;
    window.resize(375, 120);
    auto *cell = new RQBillTailTextViewCell(&window);
    cell->setGeometry(0, 0, 375, 88);
    cell->setLeftContent(QStringLiteral("备注"));
    cell->setMaxTextCount(100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(cell->textCountLabel()->text(), QStringLiteral("0/100"));
    const QString text(120, QChar(u'报'));
    ASSERT_TRUE(tvx::test::tapAndType(cell->textView(), text));
    EXPECT_EQ(cell->textView()->toPlainText(), text);
    EXPECT_EQ(cell->textCountLabel()->text(), QStringLiteral("120/100"));
    EXPECT_EQ(cell->textCountLabel()->palette().color(QPalette::WindowText), RQColor::redTextColor());
}

// An empty pick, a long text's hint and a typed field's own hint read in the colour of the
// field's name, also when the owner paints the name after filling the cell; a value is black.
TEST(FieldCells, PromptsReadInTheNamesColourAndValuesInBlack)
{
    const QColor nameColour(51, 102, 153);
    const auto paintName = [&nameColour](QLabel *name) {
        QPalette palette = name->palette();
        palette.setColor(QPalette::WindowText, nameColour);
        name->setPalette(palette);
    };
    for (const bool paintedFirst : {true, false}) {
        SCOPED_TRACE(paintedFirst ? "name painted first" : "name painted after");
        RQBillLabelImageViewCell pick;
        RQBillTailTextViewCell area;
        RQBillTailTextFieldCell field;
        QLabel *names[] = {pick.headLabel(), area.findChild<QLabel *>(QStringLiteral("headLabel")),
                           field.findChild<QLabel *>(QStringLiteral("headLabel"))};
        if (paintedFirst) {
            for (QLabel *name : names)
                paintName(name);
        }
        pick.setLeftContent(QStringLiteral("费用类型"));
        pick.setTailContent(QString());
        area.setLeftContent(QStringLiteral("摘要"));
        area.setPlaceholder(QStringLiteral("请填写摘要,100字以内"));
        field.setLeftContent(QStringLiteral("事由"));
        field.setPlaceholder(QStringLiteral("请填写出差事由"));
        if (!paintedFirst) {
            for (QLabel *name : names)
                paintName(name);
        }
        EXPECT_EQ(pick.tailLabel()->text(), "请选择费用类型");
        EXPECT_TRUE(pick.tailLabel()->isVisibleTo(&pick));
        EXPECT_EQ(pick.tailLabel()->palette().color(QPalette::WindowText), nameColour);
        EXPECT_EQ(area.textView()->placeholderText(), "请填写摘要,100字以内");
        EXPECT_EQ(area.textView()->palette().color(QPalette::PlaceholderText), nameColour);
        EXPECT_EQ(field.tailTextFiled()->placeholderText(), "请填写出差事由");
        EXPECT_EQ(field.tailTextFiled()->palette().color(QPalette::PlaceholderText), nameColour);

        // An empty hint leaves the field's own; a picked value is black.
        field.setPlaceholder(QString());
        EXPECT_EQ(field.tailTextFiled()->placeholderText(), "请填写出差事由");
        pick.setTailContent(QStringLiteral("交通费"));
        EXPECT_EQ(pick.tailLabel()->text(), "交通费");
        EXPECT_EQ(pick.tailLabel()->palette().color(QPalette::WindowText), RQColor::importantBlackColor());
        paintName(pick.headLabel());
        EXPECT_EQ(pick.tailLabel()->palette().color(QPalette::WindowText), RQColor::importantBlackColor());
    }
    // Without a name an empty pick leaves the value line as it was.
    RQBillLabelImageViewCell nameless;
    nameless.setTailContent(QStringLiteral("上海"));
    nameless.setTailContent(QString());
    EXPECT_EQ(nameless.tailLabel()->text(), "上海");
}

TEST(FieldCells, TheTypeGridLaysThreeToALineWithLinesBetween)
{
    const auto types = [](int count) {
        QList<RQQueryBillTypeInfo> list;
        for (int i = 0; i < count; ++i) {
            RQQueryBillTypeInfo type;
            type.ID = QStringLiteral("BI%1").arg(i);
            type.name = QStringLiteral("单据%1").arg(i);
            type.billType = QString::number(i + 1);
            list.append(type);
        }
        return list;
    };
    RQReceiptCollectionViewCell grid;
    grid.resize(375, 285);
    grid.setDataArray(types(7));
    EXPECT_EQ(grid.tiles().size(), 7);
    EXPECT_EQ(grid.separatorOffsets(), (QList<int>{95, 190}));
    EXPECT_EQ(grid.tiles().at(6)->geometry(), QRect(0, 190, 125, 95));
    // Filling again leaves only the new lines.
    grid.setDataArray(types(3));
    EXPECT_TRUE(grid.separatorOffsets().isEmpty());
    QList<qint64> chosen;
    grid.setSelectBlock([&chosen](RQReceiptCollectionViewCell *, qint64 index) { chosen.append(index); });
    grid.tiles().at(2)->click();
    EXPECT_EQ(chosen, QList<qint64>{2});
}

TEST(FieldCells, HeightsFollowTheTextsTheyShow)
{
    const auto field = [](quint32 kind, const QString &name, const QString &value) {
        RQColumnInfo info = RQColumnInfo::infoWithDbColumn(QStringLiteral("detail_x"), name, kind);
        info.isShow = QStringLiteral("000");
        info.rightData.name = value;
        return info;
    };
    const QString longValue(60, QChar(u'长'));
    EXPECT_EQ(RQReceiptCellHeight::cellHeightWithInfo(field(RQColumnInfo::ShowTypeText, QStringLiteral("说明"), longValue)), 44);
    EXPECT_EQ(RQReceiptCellHeight::cellHeightWithInfo(field(RQColumnInfo::ShowTypeSelected, QString(), QString())), 44);
    EXPECT_GT(RQReceiptCellHeight::cellHeightWithInfo(field(RQColumnInfo::ShowTypeSelected, QStringLiteral("费用类型"), longValue)), 44);
    RQColumnInfo hidden = field(RQColumnInfo::ShowTypeText, QStringLiteral("说明"), QString());
    hidden.hidden = true;
    EXPECT_EQ(RQReceiptCellHeight::cellHeightWithInfo(hidden), 0);
    EXPECT_EQ(RQReceiptCellHeight::cellHeightWithAmount(QStringLiteral("100.00元"), true, true), 50);
    EXPECT_EQ(RQReceiptCellHeight::cellHeightWithAmount(QString(40, QChar(u'9')), false, false), 70);
    EXPECT_EQ(RQReceiptCellHeight::otherAttachmentCellHeightWithDataSource(QList<RQAttachment>(5)), 250);
    EXPECT_EQ(RQReceiptCellHeight::otherAttachmentCellHeightWithDataSource(QList<RQAttachment>(6)), 294);
    const double valueOnly = RQBillTailLabelCell::cellHeightWithHeadText(QString(), QStringLiteral("深圳"));
    EXPECT_GT(valueOnly, 10);
}

// A read-only value wraps over the lines its row was measured for: a run without spaces breaks
// anywhere instead of being cut at the side, a text with spaces at its words.
TEST(FieldCells, AReadOnlyValueWrapsOverTheLinesItsRowWasMeasuredFor)
{
    const struct
    {
        const char *name;
        QString value;
    } cases[] = {
        {"no spaces", QString(205, QLatin1Char('a'))},
        {"words", QStringLiteral("hijab cdefgh ").repeated(16)},
        {"Chinese", QString(60, QChar(u'长'))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RQBillTailLabelCell cell;
        cell.headLabel()->setText(QStringLiteral("备注"));
        cell.tailLabel()->setText(c.value);
        const double height = RQBillTailLabelCell::cellHeightWithHeadText(QStringLiteral("备注"), c.value);
        cell.resize(375, int(std::ceil(height)));
        cell.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
        const QImage drawn = cell.grab(cell.tailLabel()->geometry()).toImage();
        ASSERT_FALSE(drawn.isNull());
        // Lines of ink, top to bottom, and how far right the ink reaches.
        int lines = 0;
        bool inLine = false;
        for (int y = 0; y < drawn.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < drawn.width() && !ink; ++x)
                ink = qAlpha(drawn.pixel(x, y)) > 128 && qGray(drawn.pixel(x, y)) < 128;
            if (ink && !inLine)
                ++lines;
            inLine = ink;
        }
        EXPECT_GE(lines, 3) << "rows of " << height;
        const double lineHeight = QFontMetricsF(cell.tailLabel()->font()).lineSpacing();
        EXPECT_LE(lines, int(height / lineHeight) + 1);
    }
}

TEST(FieldCells, ActionLinesAndCertification)
{
    QWidget window;
    window.resize(375, 60);
    auto *buttons = new RQBillHeadButtonCell(&window);
    buttons->setGeometry(0, 0, 375, 44);
    buttons->setButtonTitle(QStringLiteral("删除"), QStringLiteral("deleteRed"));
    buttons->setButtonTitleColor(RQColor::auxiliaryRedColor());
    // The delete button shows its picture next to its title; the hotel's title-only button has none.
    EXPECT_FALSE(buttons->leftButton()->icon().isNull());
    RQBillHeadButtonCell titleOnly;
    titleOnly.setButtonTitle(QStringLiteral("添加入住人"));
    EXPECT_TRUE(titleOnly.leftButton()->icon().isNull());
    QList<qint64> pressed;
    buttons->setButtonBlock([&pressed](RQBillHeadButtonCell *, qint64 index) { pressed.append(index); });
    QSignalSpy rowTaps(buttons, &BaseTableViewCell::tapped);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    buttons->setLeftButtonHidden(false, false);
    ASSERT_TRUE(tvx::test::tapOnWindow(buttons->leftButton()));
    ASSERT_TRUE(tvx::test::tapOnWindow(buttons->rightButton()));
    EXPECT_EQ(pressed, (QList<qint64>{0, 1}));
    // With one button hidden the line is one target: the tap reaches the owner as a row tap.
    buttons->setLeftButtonHidden(true, false);
    ASSERT_TRUE(tvx::test::tapOnWindow(buttons->rightButton()));
    EXPECT_EQ(pressed.size(), 2);
    EXPECT_EQ(rowTaps.count(), 1);

    RQCertificationCell certification;
    const struct
    {
        const char *status;
        const char *text;
    } states[] = {{"1", "认证通过"}, {"0", "认证不通过"}, {"2", ""}};
    for (const auto &state : states) {
        certification.setCardStatus(QString::fromLatin1(state.status));
        EXPECT_EQ(certification.statusLabel()->text(), QString::fromUtf8(state.text)) << state.status;
    }

    // A section header shows the blue arrow pictures: down on grey when open, right on white when closed.
    RQBillAreaSectionView header;
    const struct
    {
        bool open;
        const char *image;
        QColor background;
    } arrows[] = {{true, "arrow_down_blue", RQColor::grayCellBgColor()}, {false, "arrow_right_blue", RQColor::whiteColor()}};
    for (const auto &arrow : arrows) {
        header.setIsChangeImage(arrow.open);
        const QPixmap shown = header.tailImageView()->pixmap();
        ASSERT_FALSE(shown.isNull()) << arrow.image;
        EXPECT_EQ(shown.toImage(), RQImage::pixmapNamed(QString::fromLatin1(arrow.image)).toImage()) << arrow.image;
        EXPECT_TRUE(header.tailImageView()->text().isEmpty()) << arrow.image;
        EXPECT_EQ(header.palette().color(QPalette::Window), arrow.background) << arrow.image;
    }

    // The one-label line shows what its owner writes and takes no taps of its own.
    RQBillDataCell data;
    data.headLabel()->setText(QStringLiteral("费用明细"));
    EXPECT_EQ(data.headLabel()->text(), "费用明细");
    EXPECT_EQ(data.selectionStyle(), BaseTableViewCell::SelectionStyleNone);
}

} // namespace
