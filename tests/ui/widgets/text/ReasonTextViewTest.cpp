#include "PlaceholderTextView.h"
#include "RQFont.h"
#include "RQReasonTextView.h"
#include "TestSupport.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct Recorder : RQTextViewDelegate
{
    QStringList texts;
    void textViewDidChange(RQTextView *view) override { texts << view->text(); }
};

struct ReasonWindow
{
    QWidget window;
    RQReasonTextView *reason = new RQReasonTextView(&window);
    Recorder recorder;
    ReasonWindow()
    {
        window.resize(375, 667);
        reason->setGeometry(0, 64, 375, 120);
        reason->setDelegate(&recorder);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowExposed(&window);
    }
    void focus()
    {
        reason->textView()->setFocus();
        EXPECT_TRUE(tvx::test::waitUntil([&] { return reason->textView()->hasFocus(); }));
    }
};
} // namespace

TEST(ReasonTextView, PlaceholderAndCounterFromCaptionAndLimit)
{
    ReasonWindow w;
    w.reason->setLeftTitleText(QStringLiteral("出差事由"));
    w.reason->setText(QString(), 100);
    EXPECT_EQ(w.reason->textView()->placeholder(), QStringLiteral("请填写您的出差事由, 100字以内"));
    EXPECT_EQ(w.reason->textCountLabel()->text(), QStringLiteral("0/100"));
    EXPECT_EQ(w.reason->textView()->font().pointSizeF(), RQFont::UIFontOfSize(16).pointSizeF());
    // A caption set afterwards leaves the placeholder as it was.
    w.reason->setLeftTitleText(QStringLiteral("备注"));
    EXPECT_EQ(w.reason->textView()->placeholder(), QStringLiteral("请填写您的出差事由, 100字以内"));
}

TEST(ReasonTextView, OverTheLimitTurnsRedAndKeepsTheText)
{
    ReasonWindow w;
    w.reason->setLeftTitleText(QStringLiteral("出差事由"));
    w.reason->setText(QString(99, QLatin1Char('a')), 100);
    w.focus();
    QTest::keyClicks(w.reason->textView(), QStringLiteral("bc"));
    EXPECT_EQ(w.reason->textCountLabel()->text(), QStringLiteral("101/100"));
    EXPECT_EQ(w.reason->textCountLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(w.reason->textView()->text().size(), 101);
    EXPECT_EQ(w.recorder.texts.size(), 1 + 2); // the filling, then each key once
}

TEST(ReasonTextView, CompositionKeepsTheCounterButTellsTheDelegate)
{
    ReasonWindow w;
    w.reason->setText(QStringLiteral("ab"), 100);
    w.focus();
    w.recorder.texts.clear();
    QInputMethodEvent preedit(QStringLiteral("chu"), {});
    QApplication::sendEvent(w.reason->textView(), &preedit);
    EXPECT_EQ(w.reason->textCountLabel()->text(), QStringLiteral("2/100"));
    EXPECT_EQ(w.recorder.texts.size(), 1);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("出"));
    QApplication::sendEvent(w.reason->textView(), &commit);
    EXPECT_EQ(w.reason->textCountLabel()->text(), QStringLiteral("3/100"));
    EXPECT_EQ(w.recorder.texts.last(), QStringLiteral("ab出"));
}

TEST(ReasonTextView, ClearButtonByType)
{
    struct Row { quint64 type; bool emptyShown; bool textShown; };
    const Row rows[] = {{0, false, false}, {1, false, true}, {2, true, true}, {7, false, false}};
    for (const Row &row : rows) {
        ReasonWindow w;
        w.reason->setClearButtonType(row.type);
        w.reason->setText(QString(), 100);
        EXPECT_EQ(w.reason->clearButton()->isVisible(), row.emptyShown) << row.type;
        w.focus();
        QTest::keyClicks(w.reason->textView(), QStringLiteral("x"));
        EXPECT_EQ(w.reason->clearButton()->isVisible(), row.textShown) << row.type;
        QTest::keyClick(w.reason->textView(), Qt::Key_Backspace);
        EXPECT_EQ(w.reason->clearButton()->isVisible(), row.emptyShown) << row.type;
    }
}

TEST(ReasonTextView, ClearingEmptiesAndTellsTheDelegate)
{
    ReasonWindow w;
    w.reason->setClearButtonType(1);
    w.reason->setText(QStringLiteral("会议"), 100);
    ASSERT_TRUE(w.reason->clearButton()->isVisible());
    QTest::mouseClick(w.reason->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(w.reason->textView()->text().isEmpty());
    EXPECT_EQ(w.reason->textCountLabel()->text(), QStringLiteral("0/100"));
    EXPECT_FALSE(w.reason->clearButton()->isVisible());
    EXPECT_EQ(w.recorder.texts.last(), QString());
}
