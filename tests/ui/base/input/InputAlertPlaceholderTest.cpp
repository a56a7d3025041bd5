#include "InputTestSupport.h"
#include "TmvPlacehoderTextView.h"

#include <QPlainTextEdit>
#include <QTextOption>
#include <gtest/gtest.h>

using tvx::test::PhoneWindow;

TEST(InputAlertPlaceholder, ShownExactlyWhileTheInputIsEmpty)
{
    PhoneWindow phone;
    auto *view = new TmvPlacehoderTextView(&phone.window);
    view->setGeometry(10, 10, 300, 120);
    view->setPlaceholder(QStringLiteral("请输入退回原因"));
    view->show();
    QPlainTextEdit *placeholder = view->placeholderView();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(view->placeholder(), QStringLiteral("请输入退回原因"));
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->geometry(), view->rect());
    EXPECT_EQ(placeholder->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(placeholder->isReadOnly());

    view->setText(QStringLiteral("理由"));
    EXPECT_FALSE(placeholder->isVisible());
    view->setText(QString());
    EXPECT_TRUE(placeholder->isVisible());

    view->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return view->hasFocus(); }));
    QTest::keyClicks(view, QStringLiteral("a"));
    EXPECT_FALSE(placeholder->isVisible());
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_TRUE(placeholder->isVisible());
}

TEST(InputAlertPlaceholder, LaysOutLikeTheInput)
{
    TmvPlacehoderTextView view;
    view.resize(200, 100);
    view.show(); // a hidden view is resized only when it is first shown
    QFont font = view.font();
    font.setPointSizeF(21);
    view.setFont(font);
    EXPECT_EQ(view.placeholderView()->font(), font);
    view.setTextAlignment(Qt::AlignRight);
    EXPECT_EQ(view.placeholderView()->document()->defaultTextOption().alignment(), Qt::AlignRight);
    view.setTextContainerInset(8);
    EXPECT_EQ(view.placeholderView()->document()->documentMargin(), 8);
    view.resize(250, 90);
    EXPECT_EQ(view.placeholderView()->size(), QSize(250, 90));
}
