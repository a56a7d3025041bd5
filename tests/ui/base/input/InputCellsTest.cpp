#include "InputTestSupport.h"
#include "PlaceholderTextView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQNormalInputCell.h"
#include "RQReasonTextViewCell.h"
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
