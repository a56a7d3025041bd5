#include "AlertTestSupport.h"
#include "RQFont.h"
#include "RQTextField.h"
#include "TmvAlertInputView.h"
#include "TmvPlacehoderTextView.h"

#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using InputAlertTest = AlertWindowTest;

namespace {
TmvAlertInputView *shownAlert(const TmvAlertInputView::DoneBlock &block = {}, int num = 0)
{
    auto *alert = new TmvAlertInputView(QStringLiteral("退回原因"), QStringLiteral("请输入退回原因"), 0, block);
    alert->setNum(num);
    alert->show();
    return alert;
}

void focus(QWidget *input)
{
    input->activateWindow();
    QApplication::setActiveWindow(input->window());
    input->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return input->hasFocus(); }));
}

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

TEST_F(InputAlertTest, BoxAndButtonsAtPhoneSize)
{
    TmvAlertInputView *alert = shownAlert();
    EXPECT_EQ(alert->parentWidget(), window.get());
    EXPECT_EQ(alert->geometry(), QRect(0, 0, 375, 667));
    const TmvAlertInputView::Frames f = alert->frames();
    EXPECT_DOUBLE_EQ(f.alertView.width(), 295);
    EXPECT_DOUBLE_EQ(f.qxbtn.width(), 146.5);
    EXPECT_DOUBLE_EQ(f.okbtn.width(), 147.5);
    EXPECT_DOUBLE_EQ(f.okbtn.left(), 147.5);
    EXPECT_EQ(f.textView, QRectF(15, 55, 265, 35));
    // Centred 60 points above the screen's centre.
    EXPECT_DOUBLE_EQ(f.alertView.center().y(), 667 / 2.0 - 60);
    EXPECT_DOUBLE_EQ(f.alertView.center().x(), 375 / 2.0);
    EXPECT_EQ(alert->alertView()->width(), 295);
    EXPECT_EQ(alert->qxbtn()->geometry().right() + 2, alert->okbtn()->x());
    EXPECT_EQ(alert->okbtn()->geometry().right() + 1, 295);
    EXPECT_EQ(alert->textView()->height(), 35);
    EXPECT_EQ(alert->qxbtn()->text(), QStringLiteral("取消"));
    EXPECT_EQ(alert->okbtn()->text(), QStringLiteral("确定"));
    // The titles read in the platform button's font, system 15, not the toolkit's small default.
    for (QPushButton *button : {alert->qxbtn(), alert->okbtn()})
        EXPECT_DOUBLE_EQ(RQFont::pointsOf(button->font()), 15);
    EXPECT_EQ(alert->textView()->placeholder(), QStringLiteral("请输入退回原因"));
}

TEST_F(InputAlertTest, FieldGrowsWithTheText)
{
    TmvAlertInputView *alert = shownAlert();
    focus(alert->textView());
    tvx::test::typeText(alert->textView(), QStringLiteral("a"));
    const double oneLine = alert->noteTextHeight();
    EXPECT_GE(oneLine, 40);
    tvx::test::typeText(alert->textView(), QString(200, QChar(0x5b57)));
    EXPECT_GT(alert->noteTextHeight(), oneLine + 15);
    EXPECT_EQ(alert->textView()->height(), qRound(alert->noteTextHeight()));
    // The box grows with it; the buttons stay 25 points below the field.
    EXPECT_DOUBLE_EQ(alert->frames().qxbtn.top(), alert->frames().textView.bottom() + 25);
}

TEST_F(InputAlertTest, PasteIsCutToTheMaximum)
{
    struct Case { int num; int kept; };
    for (const Case c : {Case{10, 10}, Case{0, 15}, Case{-3, 15}}) {
        TmvAlertInputView *alert = shownAlert({}, c.num);
        focus(alert->textView());
        QApplication::clipboard()->setText(QStringLiteral("一二三四五六七八九十壹贰叁肆伍"));
        QTest::keySequence(alert->textView(), QKeySequence::Paste);
        EXPECT_EQ(alert->textView()->text().size(), c.kept) << "num " << c.num;
        EXPECT_TRUE(alert->textView()->text().startsWith(QStringLiteral("一二三")));
        alert->qxTap();
        settle();
    }
}

TEST_F(InputAlertTest, CutNeverSplitsACharacterOfTwoUnits)
{
    TmvAlertInputView *alert = shownAlert({}, 3);
    focus(alert->textView());
    // Two units each: the cut at 3 would fall inside the second one.
    QApplication::clipboard()->setText(QStringLiteral("𠀀𠀁"));
    QTest::keySequence(alert->textView(), QKeySequence::Paste);
    EXPECT_EQ(alert->textView()->text(), QStringLiteral("𠀀"));
}

TEST_F(InputAlertTest, ButtonsReportOnceAndClose)
{
    QStringList received;
    QPointer<TmvAlertInputView> ok = shownAlert([&](const QString &text) { received.append(text); });
    QTest::mouseClick(ok->okbtn(), Qt::LeftButton);
    QTest::mouseClick(ok->okbtn(), Qt::LeftButton);
    EXPECT_EQ(received, QStringList{QString()});
    settle();
    EXPECT_TRUE(ok.isNull());

    received.clear();
    QPointer<TmvAlertInputView> cancel = shownAlert([&](const QString &text) { received.append(text); });
    QTest::mouseClick(cancel->qxbtn(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(cancel.isNull());

    QPointer<TmvAlertInputView> noBlock = shownAlert();
    QTest::mouseClick(noBlock->okbtn(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(noBlock.isNull());
}

TEST_F(InputAlertTest, TypedTextReachesTheBlock)
{
    QStringList received;
    TmvAlertInputView *alert = shownAlert([&](const QString &text) { received.append(text); });
    focus(alert->textView());
    tvx::test::typeText(alert->textView(), QStringLiteral("行程变更"));
    QTest::mouseClick(alert->okbtn(), Qt::LeftButton);
    EXPECT_EQ(received, QStringList{QStringLiteral("行程变更")});
}

TEST_F(InputAlertTest, BackdropTapHidesTheKeyboardAndKeepsTheAlert)
{
    QPointer<TmvAlertInputView> alert = shownAlert();
    focus(alert->textView());
    QTest::mouseClick(alert->shadowView(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    ASSERT_FALSE(alert.isNull());
    EXPECT_FALSE(alert->textView()->hasFocus());
    EXPECT_TRUE(alert->isVisible());
}

TEST_F(InputAlertTest, SecondShowIsRefused)
{
    TmvAlertInputView *alert = shownAlert();
    alert->show();
    int alerts = 0;
    for (QObject *child : window->children())
        alerts += qobject_cast<TmvAlertInputView *>(child) ? 1 : 0;
    EXPECT_EQ(alerts, 1);
}

TEST(InputAlertKeyboard, ChoiceGivesTheKeyboardType)
{
    struct Case { qint64 choice; qint64 keyboard; };
    for (const Case c : {Case{0, RQTextField::KeyboardTypeDefault}, Case{1, RQTextField::KeyboardTypeURL},
                         Case{2, RQTextField::KeyboardTypeNumberPad}, Case{3, RQTextField::KeyboardTypePhonePad},
                         Case{7, RQTextField::KeyboardTypeNamePhonePad},
                         Case{-1, RQTextField::KeyboardTypeNamePhonePad}}) {
        TmvAlertInputView alert(QStringLiteral("标题"), QString(), c.choice, {});
        EXPECT_EQ(alert.textView()->keyboardType(), c.keyboard) << "choice " << c.choice;
    }
}
