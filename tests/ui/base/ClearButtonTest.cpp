// A field's clear mark (⊗) shows by its mode: a search bar's only while the user types in it.
#include "RQClearButton.h"
#include "RQSearchHeadView.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Whether a user sees the mark: a button shown inside the field.
bool markShown(const QLineEdit *field)
{
    for (const QToolButton *button : field->findChildren<QToolButton *>()) {
        if (button->isVisible() && field->rect().contains(button->geometry()))
            return true;
    }
    return false;
}

TEST(ClearButton, TheMarkShowsByTheFieldsModeAsItsEditingBeginsAndEnds)
{
    QWidget window;
    window.resize(375, 300);
    auto *layout = new QVBoxLayout(&window);
    auto *head = new RQSearchHeadView(&window);
    layout->addWidget(head);
    struct Case {
        const char *name;
        QLineEdit *field;
        bool idle;
        bool editing;
    };
    const auto field = [&](qint64 mode) {
        auto *edit = new QLineEdit(&window);
        RQClearButton::setMode(edit, mode);
        layout->addWidget(edit);
        return edit;
    };
    const Case cases[] = {
        {"search head", head->searchBar(), false, true},
        {"while editing", field(RQClearButton::WhileEditing), false, true},
        {"always", field(RQClearButton::Always), true, true},
        {"unless editing", field(RQClearButton::UnlessEditing), true, false},
        {"never", field(RQClearButton::Never), false, false},
    };
    auto *elsewhere = new QLineEdit(&window);
    layout->addWidget(elsewhere);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        each.field->setText(QStringLiteral("差旅"));
        elsewhere->setFocus();
        ASSERT_TRUE(tvx::test::waitUntil([&] { return elsewhere->hasFocus(); }));
        EXPECT_TRUE(tvx::test::waitUntil([&] { return markShown(each.field) == each.idle; })) << "before editing";
        QTest::mouseClick(each.field, Qt::LeftButton, {}, QPoint(20, each.field->height() / 2));
        ASSERT_TRUE(each.field->hasFocus());
        EXPECT_TRUE(tvx::test::waitUntil([&] { return markShown(each.field) == each.editing; })) << "while editing";
        QTest::mouseClick(elsewhere, Qt::LeftButton);
        ASSERT_TRUE(elsewhere->hasFocus());
        EXPECT_TRUE(tvx::test::waitUntil([&] { return markShown(each.field) == each.idle; })) << "after editing";
        // The mark a user taps empties the field.
        if (each.editing) {
            QTest::mouseClick(each.field, Qt::LeftButton, {}, QPoint(20, each.field->height() / 2));
            ASSERT_TRUE(tvx::test::waitUntil([&] { return markShown(each.field); }));
            for (QToolButton *button : each.field->findChildren<QToolButton *>()) {
                if (button->isVisible())
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            EXPECT_TRUE(each.field->text().isEmpty());
        }
    }
}

TEST(SearchHead, ReturnSendsTheSearchAndEndsTheTyping)
{
    QWidget window;
    window.resize(375, 300);
    auto *layout = new QVBoxLayout(&window);
    auto *head = new RQSearchHeadView(&window);
    layout->addWidget(head);
    layout->addWidget(new QLineEdit(&window));
    int searches = 0;
    QObject::connect(head->searchBar(), &QLineEdit::returnPressed, &window, [&searches] { ++searches; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(head->searchBar(), Qt::LeftButton, {}, QPoint(20, head->searchBar()->height() / 2));
    ASSERT_TRUE(head->searchBar()->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(head->searchBar()->text(), QStringLiteral("abc"));
    EXPECT_TRUE(tvx::test::waitUntil([&] { return !head->searchBar()->hasFocus(); }));
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

} // namespace
