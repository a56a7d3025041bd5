#include "InputTestSupport.h"
#include "PlaceholderTextView.h"
#include "RQColor.h"
#include "RQFilterRowCell.h"
#include "RQFont.h"
#include "RQNormalInputCell.h"
#include "RQReasonTextViewCell.h"
#include "RQTextField.h"
#include "XKeyboardTextField.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(NormalInputCell, CaptionAndGreyPlaceholder)
{
    RQNormalInputCell cell;
    cell.updateTitle(QStringLiteral("手机号"), QStringLiteral("请输入手机号"));
    EXPECT_EQ(cell.headLabel()->text(), QStringLiteral("手机号"));
    EXPECT_EQ(cell.textField()->placeholderText(), QStringLiteral("请输入手机号"));
    EXPECT_EQ(cell.textField()->palette().color(QPalette::PlaceholderText), RQColor::colorFromHexCode(QStringLiteral("999999")));
    EXPECT_EQ(cell.headLabel()->palette().color(QPalette::WindowText), RQColor::ordinaryMiddlingColor());
    EXPECT_EQ(cell.textField()->palette().color(QPalette::Text), RQColor::importantBlackColor());
    EXPECT_EQ(cell.textField()->font(), RQFont::UIFontSizeOften1());
}

TEST(ReasonTextViewCell, RemarkRowWithPlaceholderCounterAndClearButton)
{
    struct Recorder : RQTextViewDelegate
    {
        QStringList texts;
        void textViewDidChange(RQTextView *view) override { texts << view->text(); }
    } recorder;
    tvx::test::PhoneWindow phone;
    auto *cell = new RQReasonTextViewCell(&phone.window);
    cell->setGeometry(0, 64, 375, 120);
    cell->setDelegate(&recorder);
    cell->setClearButtonType(1);
    cell->setLeftTitleText(QStringLiteral("出差事由"));
    cell->setText(QString(), 100);
    cell->show();
    EXPECT_EQ(cell->textView()->placeholder(), QStringLiteral("请填写您的出差事由, 100字以内"));
    EXPECT_EQ(cell->textCountLabel()->text(), QStringLiteral("0/100"));
    EXPECT_EQ(cell->textView()->font().pointSizeF(), RQFont::UIFontOfSize(15).pointSizeF());
    EXPECT_EQ(cell->bottomDivLine()->palette().color(QPalette::Window), RQColor::ordinaryWeakColor());
    EXPECT_FALSE(cell->clearButton()->isVisible());

    cell->textView()->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return cell->textView()->hasFocus(); }));
    tvx::test::typeText(cell->textView(), QStringLiteral("拜访"));
    EXPECT_TRUE(cell->clearButton()->isVisible());
    EXPECT_EQ(recorder.texts.last(), QStringLiteral("拜访"));
    QTest::mouseClick(cell->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(cell->textView()->text().isEmpty());
    EXPECT_FALSE(cell->clearButton()->isVisible());
    EXPECT_EQ(cell->textCountLabel()->text(), QStringLiteral("0/100"));
    EXPECT_EQ(recorder.texts.last(), QString());
}

TEST(FilterRowCell, ChosenValueRowShowsItsPromptInGreyAndATapOnTheValueIsATapOnTheRow)
{
    tvx::test::PhoneWindow phone;
    auto *row = new RQFilterRowCell(QStringLiteral("单据状态"), false, QStringLiteral("statusFilter"), &phone.window);
    row->setGeometry(0, 64, 375, 44);
    row->setValueColor(RQColor::importantBlackColor());
    row->show();
    EXPECT_EQ(row->field(), nullptr);
    QLabel *value = row->findChild<QLabel *>(QStringLiteral("statusFilterValue"));
    ASSERT_EQ(value, row->valueLabel());

    row->showValue(QString(), QStringLiteral("请选择单据状态"));
    EXPECT_EQ(value->text(), QStringLiteral("请选择单据状态"));
    EXPECT_EQ(value->palette().color(QPalette::WindowText), RQColor::ordinaryMiddlingColor());
    row->showValue(QStringLiteral("审批中、已完成"), QStringLiteral("请选择单据状态"));
    EXPECT_EQ(value->text(), QStringLiteral("审批中、已完成"));
    EXPECT_EQ(value->palette().color(QPalette::WindowText), RQColor::importantBlackColor());

    int taps = 0;
    QObject::connect(row, &BaseTableViewCell::tapped, row, [&taps] { ++taps; });
    ASSERT_TRUE(tvx::test::tapOnWindow(value));
    EXPECT_EQ(taps, 1);
}

TEST(FilterRowCell, TypedRowPutsItsFieldRightOfTheCaption)
{
    tvx::test::PhoneWindow phone;
    auto *row = new RQFilterRowCell(QStringLiteral("单据编号"), true, QStringLiteral("numberFilter"), &phone.window);
    row->setGeometry(0, 64, 375, 50);
    row->show();
    EXPECT_EQ(row->valueLabel(), nullptr);
    RQTextField *field = row->field();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->objectName(), QStringLiteral("numberFilterField"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return field->geometry() == QRect(110, 0, 250, 50); }));
    ASSERT_TRUE(tvx::test::tapAndType(field, QStringLiteral("SQ01")));
    EXPECT_EQ(field->text(), QStringLiteral("SQ01"));
}
