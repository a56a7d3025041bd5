#include "PlaceholderTextView.h"
#include "TestSupport.h"
#include "XKeyboardInputAccessoryView.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct Window
{
    QWidget window;
    PlaceholderTextView *view = new PlaceholderTextView(&window);
    Window()
    {
        window.resize(375, 667);
        view->setGeometry(15, 100, 300, 120);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowExposed(&window);
    }
    void focus()
    {
        view->setFocus();
        EXPECT_TRUE(tvx::test::waitUntil([&] { return view->hasFocus(); }));
    }
};

bool isRed(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText) == QColor(Qt::red);
}
} // namespace

TEST(PlaceholderTextView, DefaultsAfterSetup)
{
    PlaceholderTextView view;
    EXPECT_TRUE(view.placeholder().isEmpty());
    EXPECT_EQ(view.maxLength(), 100);
    EXPECT_FALSE(view.showWordCountLabel());
    EXPECT_NE(qobject_cast<XKeyboardInputAccessoryView *>(view.inputAccessoryView()), nullptr);
    EXPECT_EQ(view.wordCountLabel()->parentWidget(), &view);
}

TEST(PlaceholderTextView, PlaceholderFollowsTypingDeletingAndCode)
{
    Window w;
    w.view->setPlaceholder(QStringLiteral("\n请填写出差事由\n"));
    QLabel *label = w.view->placeholderLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("请填写出差事由"));
    EXPECT_EQ(label->property("tag").toInt(), 1001);
    EXPECT_TRUE(label->isVisible());
    w.focus();
    QTest::keyClicks(w.view, QStringLiteral("a"));
    EXPECT_FALSE(label->isVisible());
    QTest::keyClick(w.view, Qt::Key_Backspace);
    EXPECT_TRUE(label->isVisible());
    w.view->setText(QStringLiteral("出差"));
    EXPECT_FALSE(label->isVisible());
    w.view->setText(QString());
    EXPECT_TRUE(label->isVisible());
}

TEST(PlaceholderTextView, CounterTurnsRedAboveTheLimitAndTheTextStaysWhole)
{
    Window w;
    w.view->setPlaceholder(QStringLiteral("请填写"));
    w.view->setShowWordCountLabel(true);
    QLabel *counter = w.view->wordCountLabel();
    w.focus();
    QTest::keyClicks(w.view, QString(100, QLatin1Char('a')));
    EXPECT_EQ(counter->text(), QStringLiteral("100/100"));
    EXPECT_FALSE(isRed(counter));
    QTest::keyClicks(w.view, QStringLiteral("b"));
    EXPECT_EQ(counter->text(), QStringLiteral("101/100"));
    EXPECT_TRUE(isRed(counter));
    EXPECT_EQ(w.view->toPlainText().size(), 101);
    // Lower right corner of the view.
    EXPECT_EQ(counter->geometry().right(), w.view->width() - 1);
    EXPECT_EQ(counter->geometry().bottom(), w.view->height() - 1);
    // Counting is in UTF-16 units.
    w.view->setText(QStringLiteral("出差😀"));
    EXPECT_EQ(counter->text(), QStringLiteral("4/100"));
    w.view->setText(QString());
    EXPECT_FALSE(counter->isVisible());
}

TEST(PlaceholderTextView, NoPlaceholderMeansNoCounterUpdates)
{
    Window w;
    w.view->setShowWordCountLabel(true);
    w.view->setText(QStringLiteral("abc"));
    EXPECT_TRUE(w.view->wordCountLabel()->text().isEmpty());
}

TEST(PlaceholderTextView, ShowingTheCounterOnAnEmptyViewShowsItUntilTheNextChange)
{
    Window w;
    w.view->setPlaceholder(QStringLiteral("请填写"));
    w.view->setShowWordCountLabel(true);
    EXPECT_TRUE(w.view->wordCountLabel()->isVisible());
    w.view->setText(QString());
    EXPECT_FALSE(w.view->wordCountLabel()->isVisible());
    w.view->setShowWordCountLabel(false);
    w.view->setText(QStringLiteral("a"));
    EXPECT_FALSE(w.view->wordCountLabel()->isVisible());
}

TEST(PlaceholderTextView, AsItsOwnDelegateReturnEndsEditing)
{
    Window w;
    w.view->setDelegate(w.view);
    w.focus();
    QTest::keyClicks(w.view, QStringLiteral("ab"));
    QTest::keyClick(w.view, Qt::Key_Return);
    EXPECT_EQ(w.view->toPlainText(), QStringLiteral("ab"));
    EXPECT_FALSE(w.view->hasFocus());
}
