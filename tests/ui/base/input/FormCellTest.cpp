#include "DispersionAlignLabel.h"
#include "InputTestSupport.h"
#include "PlaceholderTextView.h"
#include "RQCommonCell.h"
#include "RQColor.h"
#include "RQCommonCellDelegate.h"
#include "SeparatorLineView.h"
#include "XKeyboardNumberView.h"
#include "XKeyboardTextField.h"
#include "_XKeyboardNumberViewButton.h"

#include <QClipboard>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct Recorder : RQCommonCellDelegate
{
    QStringList texts;
    void tableViewCellTextChanged(RQCommonCell *, const QString &text) override { texts << text; }
};

// One form row in a phone window, with a second input to move the focus to.
struct Row
{
    tvx::test::PhoneWindow phone;
    RQCommonCell *cell = new RQCommonCell(QStringLiteral("RQCommonCell"), &phone.window);
    RQTextField *elsewhere = new RQTextField(&phone.window);
    Recorder recorder;

    explicit Row(qint64 preset, int height = 50)
    {
        cell->setDelegate(&recorder);
        cell->setInitializationType(preset);
        cell->setGeometry(0, 64, 375, height);
        elsewhere->setGeometry(0, 300, 375, 44);
        cell->show();
        elsewhere->show();
    }
    void focusField()
    {
        cell->textField()->setFocus();
        EXPECT_TRUE(tvx::test::waitUntil([&] { return cell->textField()->hasFocus(); }));
    }
    void endEditing()
    {
        elsewhere->setFocus();
        EXPECT_TRUE(tvx::test::waitUntil([&] { return !cell->textField()->hasFocus(); }));
    }
    void type(const QString &keys) { tvx::test::typeText(cell->textField(), keys); }
};

QString imageName(QLabel *label)
{
    return label->property("imageName").toString();
}

} // namespace

struct PresetRow
{
    qint64 preset;
    QString caption;
    quint64 kind;
    QString valueText;     // the value label's text
    QString inputHint;     // the single-line input's placeholder
    QString longHint;      // the multi-line input's placeholder
    qint64 keyboard;
    bool keypad;
};

class FormCellPresets : public ::testing::TestWithParam<PresetRow> {};

TEST_P(FormCellPresets, SetCaptionKindPlaceholderAndKeyboard)
{
    const PresetRow row = GetParam();
    tvx::test::PhoneWindow phone;
    RQCommonCell cell(QString(), &phone.window);
    cell.leftLabel()->setText(QStringLiteral("旧标题"));
    cell.setInitializationType(row.preset);
    cell.setGeometry(0, 64, 375, 50);
    cell.show();
    EXPECT_EQ(cell.initializationType(), row.preset);
    EXPECT_EQ(cell.leftLabel()->text(), row.caption);
    EXPECT_EQ(cell.cellType(), row.kind);
    EXPECT_EQ(cell.rightLabel()->text(), row.valueText);
    EXPECT_EQ(cell.textField()->placeholderText(), row.inputHint);
    EXPECT_EQ(cell.textView()->placeholder(), row.longHint);
    EXPECT_EQ(cell.textField()->keyboardType(), row.keyboard);
    // The keypad is made when the field first edits; a hidden field never does.
    if (cell.textField()->isVisible()) {
        cell.textField()->setFocus();
        ASSERT_TRUE(tvx::test::waitUntil([&] { return cell.textField()->hasFocus(); }));
    }
    EXPECT_EQ(qobject_cast<XKeyboardNumberView *>(cell.textField()->inputView()) != nullptr, row.keypad);
    EXPECT_TRUE(cell.didUpdateConstraints());
}

INSTANTIATE_TEST_SUITE_P(
    Presets, FormCellPresets,
    ::testing::Values(
        PresetRow{0, QStringLiteral("出差事由"), 4, QString(), QString(), QStringLiteral("请填写出差事由"), 0, false},
        PresetRow{41, QStringLiteral("去程日期"), 1, QStringLiteral("请选择日期"), QString(), QString(), 0, false},
        PresetRow{4, QStringLiteral("申 请 人"), 1, QStringLiteral("选择申请人"), QString(), QString(), 0, false},
        PresetRow{5, QStringLiteral("配置的行啊"), 0, QString(), QString(), QString(), 0, false},
        PresetRow{11, QStringLiteral("事项类型"), 0, QStringLiteral("请选择事项类型"), QString(), QString(), 0, false},
        PresetRow{12, QStringLiteral("航班班号"), 5, QString(), QStringLiteral("请填写航班班号"), QString(), 1, false},
        PresetRow{23, QStringLiteral("到达城市"), 6, QStringLiteral("请选择达到城市"), QString(), QString(), 0, false},
        PresetRow{30, QStringLiteral("合计金额"), 5, QString(), QStringLiteral("请填写合计金额"), QString(), 8, true},
        PresetRow{46, QStringLiteral("席      坐"), 0, QString(), QString(), QString(), 0, false},
        PresetRow{48, QStringLiteral("旧标题"), 0, QString(), QString(), QString(), 0, false},
        PresetRow{50, QStringLiteral("旧标题"), 1, QStringLiteral("结束时间"), QString(), QString(), 0, false},
        PresetRow{52, QStringLiteral("申  请  人"), 5, QString(), QStringLiteral("请填写申请人"), QString(), 0, false},
        PresetRow{54, QStringLiteral("旧标题"), 0, QString(), QString(), QString(), 0, false}),
    [](const auto &info) { return "Preset" + std::to_string(info.param.preset); });

TEST(FormCell, KindsShowTheirElements)
{
    struct KindRow { quint64 kind; bool value; bool field; bool longText; QString rightImage; bool tappable; QString leftImage; };
    const KindRow rows[] = {
        {0, true, false, false, QString(), false, QString()},
        {1, true, false, false, QStringLiteral("public_arrow_icon"), false, QString()},
        {3, true, false, false, QStringLiteral("public_arrow_icon"), false, QStringLiteral("指示器")},
        {4, false, false, true, QString(), false, QString()},
        {5, false, true, false, QString(), false, QString()},
        {6, true, false, false, QStringLiteral("keyboard"), true, QString()},
        {7, false, true, false, QStringLiteral("public_arrow_icon"), true, QString()},
    };
    for (const KindRow &row : rows) {
        RQCommonCell cell;
        cell.setCellType(row.kind);
        EXPECT_EQ(!cell.rightLabel()->isHidden(), row.value) << row.kind;
        EXPECT_EQ(!cell.textField()->isHidden(), row.field) << row.kind;
        EXPECT_EQ(!cell.textView()->isHidden(), row.longText) << row.kind;
        EXPECT_EQ(!cell.wordCountLabel()->isHidden(), row.longText) << row.kind;
        EXPECT_EQ(imageName(cell.rightImageView()), row.rightImage) << row.kind;
        EXPECT_EQ(imageName(cell.leftImageView()), row.leftImage) << row.kind;
        EXPECT_EQ(cell.isRightImageTappable(), row.tappable) << row.kind;
        EXPECT_FALSE(cell.rightImageView()->pixmap().isNull() && !row.rightImage.isEmpty()) << row.kind;
    }
    RQCommonCell cell;
    cell.setCellType(6);
    cell.setCellType(9);
    EXPECT_EQ(cell.cellType(), 9u);
    EXPECT_FALSE(cell.isRightImageTappable());
}

struct AmountRow
{
    const char *name;
    QString keys;
    QString typed;
    QString shownAfterEditing;
    QStringList reported;
};

class FormCellAmount : public ::testing::TestWithParam<AmountRow> {};

// The amount presets: at most 10 digits before the point and 2 after, "0" shown as "0.", and an
// amount written with two decimals once the user leaves the field.
TEST_P(FormCellAmount, TypingAndLeaving)
{
    const AmountRow a = GetParam();
    Row row(18);
    row.focusField();
    for (QChar key : a.keys) {
        if (key == QLatin1Char('<'))
            QTest::keyClick(row.cell->textField(), Qt::Key_Backspace);
        else if (key == QLatin1Char('^'))
            QTest::keyClick(row.cell->textField(), Qt::Key_Home);
        else if (key == QLatin1Char('>'))
            QTest::keyClick(row.cell->textField(), Qt::Key_Delete);
        else if (key == QLatin1Char('$'))
            QTest::keyClick(row.cell->textField(), Qt::Key_End);
        else
            row.type(QString(key));
    }
    EXPECT_EQ(row.cell->textField()->text(), a.typed);
    row.endEditing();
    EXPECT_EQ(row.cell->textField()->text(), a.shownAfterEditing);
    EXPECT_EQ(row.recorder.texts, a.reported);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, FormCellAmount,
    ::testing::Values(
        AmountRow{"ThirdDecimalRefused", QStringLiteral("12.345"), QStringLiteral("12.34"), QStringLiteral("12.34"),
                  {"1", "12", "12.", "12.3", "12.34"}},
        AmountRow{"ZeroShowsZeroPoint", QStringLiteral("0"), QStringLiteral("0."), QStringLiteral("0.00"), {"0.00"}},
        AmountRow{"WholeNumberGetsTwoDecimals", QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12.00"),
                  {"1", "12"}},
        AmountRow{"LeadingZeroDropped", QStringLiteral("10^>$12"), QStringLiteral("12"), QStringLiteral("12.00"),
                  {"1", "10", "0", "12"}},
        AmountRow{"ElevenDigitsBeforeThePointRefused", QStringLiteral("12345678901"), QStringLiteral("1234567890"),
                  QStringLiteral("1234567890.00"),
                  {"1", "12", "123", "1234", "12345", "123456", "1234567", "12345678", "123456789", "1234567890"}},
        AmountRow{"LettersAndMinusInsideRefused", QStringLiteral("1a-2"), QStringLiteral("12"), QStringLiteral("12.00"),
                  {"1", "12"}},
        AmountRow{"NegativeAmount", QStringLiteral("-2.5"), QStringLiteral("-2.5"), QStringLiteral("-2.50"),
                  {"-", "-2", "-2.", "-2.5"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FormCell, AmountRulesApplyToTheKeypadToo)
{
    Row row(25);
    row.focusField();
    auto *keypad = qobject_cast<XKeyboardNumberView *>(row.cell->textField()->inputView());
    ASSERT_NE(keypad, nullptr);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return keypad->isVisible(); }));
    for (quint64 code : {quint64(0), quint64(5), XKeyboardNumberView::kKeyOther, quint64(1), quint64(2), quint64(3)})
        QTest::mouseClick(keypad->button(code), Qt::LeftButton);
    EXPECT_EQ(row.cell->textField()->text(), QStringLiteral("0.51"));
    QTest::mouseClick(keypad->button(XKeyboardNumberView::kKeyDone), Qt::LeftButton);
    EXPECT_FALSE(row.cell->textField()->hasFocus());
    EXPECT_EQ(row.cell->textField()->text(), QStringLiteral("0.51"));
}

TEST(FormCell, ConfiguredRowIsAnAmountOnlyOnTheDecimalPad)
{
    for (qint64 keyboard : {qint64(0), qint64(8)}) {
        Row row(5);
        row.cell->setCellType(5);
        row.cell->textField()->setKeyboardType(keyboard);
        row.focusField();
        row.type(QStringLiteral("1.234a"));
        EXPECT_EQ(row.cell->textField()->text(), keyboard == 8 ? QStringLiteral("1.23") : QStringLiteral("1.234a"));
        row.endEditing();
        EXPECT_EQ(row.cell->textField()->text(), keyboard == 8 ? QStringLiteral("1.23") : QStringLiteral("1.234a"));
    }
}

TEST(FormCell, FlightNumberIsUpperCaseLettersAndDigitsUpToTen)
{
    Row row(12);
    row.focusField();
    row.type(QStringLiteral("ca-1234"));
    EXPECT_EQ(row.cell->textField()->text(), QStringLiteral("CA1234"));
    EXPECT_EQ(row.recorder.texts, (QStringList{"C", "CA", "CA1", "CA12", "CA123", "CA1234"}));
    row.type(QStringLiteral("5678x"));
    EXPECT_EQ(row.cell->textField()->text(), QStringLiteral("CA12345678"));
    QTest::keyClick(row.cell->textField(), Qt::Key_Backspace);
    EXPECT_EQ(row.cell->textField()->text(), QStringLiteral("CA1234567"));
}

TEST(FormCell, LengthLimitsOfNameAndPlaceRows)
{
    struct LimitRow { qint64 preset; int limit; };
    for (const LimitRow &limit : {LimitRow{26, 60}, LimitRow{52, 100}}) {
        Row row(limit.preset);
        row.focusField();
        QApplication::clipboard()->setText(QString(limit.limit, QChar(u'名')));
        QTest::keySequence(row.cell->textField(), QKeySequence::Paste);
        row.type(QStringLiteral("x"));
        EXPECT_EQ(row.cell->textField()->text().size(), limit.limit) << limit.preset;
        QTest::keyClick(row.cell->textField(), Qt::Key_Backspace);
        EXPECT_EQ(row.cell->textField()->text().size(), limit.limit - 1) << limit.preset;
    }
    Row unlimited(53);
    unlimited.focusField();
    unlimited.type(QString(101, QLatin1Char('1')));
    EXPECT_EQ(unlimited.cell->textField()->text().size(), 101);
}

TEST(FormCell, CityRowSwitchesBetweenPickedAndTypedValues)
{
    Row row(15);
    EXPECT_EQ(row.cell->rightPlaceholder(), QStringLiteral("请选择出发城市"));
    row.cell->setContent(QStringLiteral("北京"));
    EXPECT_EQ(row.cell->rightLabel()->text(), QStringLiteral("北京"));
    EXPECT_EQ(row.cell->rightLabelColor(), RQColor::colorFromHexCode(QStringLiteral("202020")));

    QTest::mouseClick(row.cell->rightImageView(), Qt::LeftButton);
    EXPECT_EQ(row.cell->cellType(), 7u);
    EXPECT_EQ(imageName(row.cell->rightImageView()), QStringLiteral("back111"));
    EXPECT_TRUE(row.cell->textField()->isVisible());
    EXPECT_TRUE(tvx::test::waitUntil([&] { return row.cell->textField()->hasFocus(); }));
    EXPECT_EQ(row.cell->textField()->text(), QStringLiteral("北京"));

    QTest::keyClick(row.cell->textField(), Qt::Key_Backspace);
    QTest::keyClick(row.cell->textField(), Qt::Key_Backspace);
    row.type(QStringLiteral("SH"));
    row.recorder.texts.clear();
    row.endEditing();
    EXPECT_EQ(row.recorder.texts, QStringList{QStringLiteral("SH")});
    EXPECT_EQ(row.cell->cellType(), 6u);
    EXPECT_EQ(imageName(row.cell->rightImageView()), QStringLiteral("keyboard"));
    EXPECT_EQ(row.cell->rightLabel()->text(), QStringLiteral("SH"));
    EXPECT_TRUE(row.cell->rightLabel()->isVisible());

    row.cell->setContent(QString());
    EXPECT_EQ(row.cell->rightLabel()->text(), QStringLiteral("请选择出发城市"));
    EXPECT_EQ(row.cell->rightLabelColor(), RQColor::colorFromHexCode(QStringLiteral("999999")));
    EXPECT_TRUE(row.cell->textField()->isHidden());
}

TEST(FormCell, TappingTheBackIconWhileTypingReturnsToTheValue)
{
    Row row(16);
    QTest::mouseClick(row.cell->rightImageView(), Qt::LeftButton);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return row.cell->textField()->hasFocus(); }));
    row.type(QStringLiteral("广州"));
    QTest::mouseClick(row.cell->rightImageView(), Qt::LeftButton);
    EXPECT_FALSE(row.cell->textField()->hasFocus());
    EXPECT_EQ(row.cell->cellType(), 6u);
    EXPECT_EQ(row.cell->rightLabel()->text(), QStringLiteral("广州"));
}

TEST(FormCell, LongTextCounterAndCutBack)
{
    Row row(0, 120);
    row.cell->setContent(QString());
    EXPECT_EQ(row.cell->wordCountLabel()->text(), QStringLiteral("0/100"));
    row.cell->textView()->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return row.cell->textView()->hasFocus(); }));
    QTest::keyClicks(row.cell->textView(), QString(100, QLatin1Char('a')));
    EXPECT_EQ(row.cell->wordCountLabel()->text(), QStringLiteral("100/100"));
    QTest::keyClicks(row.cell->textView(), QStringLiteral("b"));
    EXPECT_EQ(row.cell->wordCountLabel()->text(), QStringLiteral("101/100"));
    EXPECT_EQ(row.cell->wordCountLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(row.recorder.texts.size(), 101);
    // The next key cuts the overflow away before it is typed.
    QTest::keyClicks(row.cell->textView(), QStringLiteral("c"));
    EXPECT_EQ(row.cell->textView()->text(), QString(100, QLatin1Char('a')) + QStringLiteral("c"));
    EXPECT_EQ(row.recorder.texts.last(), row.cell->textView()->text());
}

TEST(FormCell, PastedLongTextIsCutToTheLimitAtTheNextKey)
{
    Row row(40, 120);
    row.cell->setContent(QString());
    row.cell->textView()->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return row.cell->textView()->hasFocus(); }));
    QApplication::clipboard()->setText(QString(150, QChar(u'差')));
    QTest::keySequence(row.cell->textView(), QKeySequence::Paste);
    EXPECT_EQ(row.cell->wordCountLabel()->text(), QStringLiteral("150/100"));
    QTest::keyClick(row.cell->textView(), Qt::Key_Backspace);
    EXPECT_EQ(row.cell->textView()->text(), QString(99, QChar(u'差')));
    EXPECT_EQ(row.cell->wordCountLabel()->text(), QStringLiteral("99/100"));
}

TEST(FormCell, ReturnClosesTheKeyboard)
{
    Row row(32);
    row.focusField();
    row.type(QStringLiteral("如家"));
    QTest::keyClick(row.cell->textField(), Qt::Key_Return);
    EXPECT_FALSE(row.cell->textField()->hasFocus());
    EXPECT_EQ(row.cell->textField()->text(), QStringLiteral("如家"));
}

TEST(FormCell, TotalPriceInOrangeAndLinesByStyle)
{
    Row row(47);
    row.cell->setContent(QStringLiteral("1,200.00"));
    EXPECT_EQ(row.cell->rightLabelColor(), QColor(250, 141, 26));
    row.cell->setLineStyle(2);
    EXPECT_EQ(row.cell->line()->geometry(), QRect(15, 49, 345, 1));
    row.cell->setLineStyle(1);
    EXPECT_TRUE(row.cell->line()->geometry().isEmpty());
}

TEST(FormCell, CaptionAndValueSetters)
{
    Row row(1);
    row.cell->setLeftContent(QStringLiteral("开户行"));
    EXPECT_EQ(row.cell->leftContent(), QStringLiteral("开户行"));
    EXPECT_EQ(row.cell->leftLabel()->text(), QStringLiteral("开户行"));
    EXPECT_EQ(row.cell->cellHeight(), 50);
    row.cell->setRightContent(QStringLiteral("2024-01-02"));
    EXPECT_EQ(row.cell->rightLabel()->text(), QStringLiteral("2024-01-02"));
    row.cell->setRightPlaceholder(QStringLiteral("请选择"));
    EXPECT_EQ(row.cell->rightLabel()->text(), QStringLiteral("请选择"));
    // The caption sits 40 points left of the value side, 65 wide.
    EXPECT_EQ(row.cell->leftLabel()->geometry(), QRect(25, 0, 65, 50));
    EXPECT_EQ(row.cell->rightLabel()->geometry().left(), 130);
}
