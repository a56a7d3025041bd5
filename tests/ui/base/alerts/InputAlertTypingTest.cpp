// The text input alert used as a user uses it: a tap into its field on the window, keys to
// whatever has the focus, the buttons tapped on the window.
#include "AlertTestSupport.h"
#include "TmvAlertInputView.h"
#include "TmvPlacehoderTextView.h"

#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using InputAlertTypingTest = AlertWindowTest;
using tvx::test::pressKeyInFocus;
using tvx::test::tapOnWindow;
using tvx::test::typeIntoFocus;

TEST_F(InputAlertTypingTest, ReasonTypedAndPastedReachesTheBlock)
{
    QStringList received;
    auto *alert = new TmvAlertInputView(QStringLiteral("退回原因"), QStringLiteral("请输入退回原因"), 0,
                                        [&](const QString &text) { received.append(text); });
    alert->show();
    QPointer<TmvAlertInputView> guard(alert);

    ASSERT_TRUE(tapOnWindow(alert->textView()));
    ASSERT_EQ(QApplication::focusWidget(), alert->textView());
    typeIntoFocus(QStringLiteral("金额有误x"));
    pressKeyInFocus(Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("，请重填"));
    pressKeyInFocus(Qt::Key_V, Qt::ControlModifier);
    QApplication::clipboard()->clear();
    EXPECT_EQ(alert->textView()->text(), QStringLiteral("金额有误，请重填"));
    EXPECT_TRUE(alert->textView()->placeholderView()->isHidden());

    // A tap on the box beside the field puts the keyboard away and keeps the alert and the text.
    ASSERT_TRUE(tapOnWindow(alert->titLa()));
    EXPECT_FALSE(alert->textView()->hasFocus());
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(alert->isVisible());

    ASSERT_TRUE(tapOnWindow(alert->okbtn()));
    EXPECT_EQ(received, QStringList{QStringLiteral("金额有误，请重填")});
}

TEST_F(InputAlertTypingTest, TypingStopsAtTheMaximum)
{
    auto *alert = new TmvAlertInputView(QStringLiteral("备注"), QString(), 0, {});
    alert->setNum(4);
    alert->show();
    ASSERT_TRUE(tapOnWindow(alert->textView()));
    typeIntoFocus(QStringLiteral("一二三四五六"));
    EXPECT_EQ(alert->textView()->text(), QStringLiteral("一二三四"));
    ASSERT_TRUE(tapOnWindow(alert->qxbtn()));
}
