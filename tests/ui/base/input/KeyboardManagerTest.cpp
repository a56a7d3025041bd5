#include "InputTestSupport.h"
#include "RQNotificationCenter.h"
#include "RQSearchBar.h"
#include "RQSearchHeadView.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "RQTextFieldDelegate.h"
#include "RQTextView.h"
#include "XKeyboardInputAccessoryView.h"
#include "XKeyboardManager.h"
#include "XKeyboardNumberView.h"
#include "XKeyboardTextField.h"
#include "XKeyboardViewArray.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using tvx::test::PhoneWindow;

namespace {
class KeyboardManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XKeyboardManager::setAnimationDurationScale(0);
        XKeyboardManager::load();
        manager = XKeyboardManager::sharedManager();
    }
    void TearDown() override
    {
        manager->setShouldHidePreviousNext(true);
        manager->setToolbarManageBehaviour(XKeyboardManager::BySubviews);
        manager->setEnable(true);
    }

    static RQTextField *field(QWidget *parent, const QRect &frame, const QString &placeholder = QString())
    {
        auto *input = new RQTextField(parent);
        input->setGeometry(frame);
        input->setPlaceholderText(placeholder);
        input->show();
        return input;
    }
    static void edit(QWidget *input)
    {
        input->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return input->hasFocus(); }));
    }
    XKeyboardInputAccessoryView *bar(QWidget *input) const
    {
        return qobject_cast<XKeyboardInputAccessoryView *>(manager->accessoryOf(input));
    }

    PhoneWindow phone;
    XKeyboardManager *manager = nullptr;
};

struct RefusingDelegate : RQTextFieldDelegate
{
    bool textFieldShouldBeginEditing(RQTextField *) override { return false; }
};
TEST_F(KeyboardManagerTest, EveryInputGetsTheDoneBarWithItsPlaceholderOnly)
{
    QList<RQTextField *> fields;
    for (int i = 0; i < 4; ++i)
        fields.append(field(&phone.window, QRect(10, 10 + 50 * i, 200, 40), QStringLiteral("请输入第%1项").arg(i)));
    edit(fields[1]);
    EXPECT_EQ(manager->textFieldView(), fields[1]);
    XKeyboardInputAccessoryView *toolbar = bar(fields[1]);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_TRUE(toolbar->previousButton()->isHidden());
    EXPECT_TRUE(toolbar->nextButton()->isHidden());
    EXPECT_FALSE(toolbar->placeholderLabel()->isHidden());
    EXPECT_EQ(toolbar->placeholderLabel()->text(), QStringLiteral("请输入第1项"));
    EXPECT_EQ(bar(fields[0]), nullptr);

    QTest::mouseClick(toolbar->rightButton(), Qt::LeftButton);
    EXPECT_FALSE(fields[1]->hasFocus());
    EXPECT_EQ(manager->textFieldView(), nullptr);
}

TEST_F(KeyboardManagerTest, TextViewsGetTheBarWhileTheyEdit)
{
    auto *text = new RQTextView(&phone.window);
    text->setGeometry(10, 10, 300, 100);
    text->setPlaceholderText(QStringLiteral("备注"));
    text->show();
    edit(text);
    ASSERT_NE(bar(text), nullptr);
    EXPECT_TRUE(bar(text)->isVisible());
    EXPECT_EQ(bar(text)->placeholderLabel()->text(), QStringLiteral("备注"));
}

TEST_F(KeyboardManagerTest, PreviousAndNextFollowTheGroupWhenShown)
{
    manager->setShouldHidePreviousNext(false);
    RQTextField *a = field(&phone.window, QRect(10, 10, 200, 40));
    RQTextField *b = field(&phone.window, QRect(10, 60, 200, 40));
    RQTextField *c = field(&phone.window, QRect(10, 110, 200, 40));
    edit(b);
    struct Expect { RQTextField *input; bool previous; bool next; };
    for (const Expect e : {Expect{a, false, true}, Expect{b, true, true}, Expect{c, true, false}}) {
        XKeyboardInputAccessoryView *toolbar = bar(e.input);
        ASSERT_NE(toolbar, nullptr);
        EXPECT_FALSE(toolbar->previousButton()->isHidden());
        EXPECT_FALSE(toolbar->nextButton()->isHidden());
        EXPECT_EQ(toolbar->previousButton()->isEnabled(), e.previous);
        EXPECT_EQ(toolbar->nextButton()->isEnabled(), e.next);
    }

    QTest::mouseClick(bar(b)->nextButton(), Qt::LeftButton);
    EXPECT_TRUE(c->hasFocus());
    EXPECT_EQ(manager->textFieldView(), c);
    // Next on the last and previous on the first stay where they are.
    EXPECT_FALSE(manager->canGoNext());
    EXPECT_FALSE(manager->goNext());
    manager->pressNextAction();
    EXPECT_TRUE(c->hasFocus());
    edit(a);
    EXPECT_FALSE(manager->goPrevious());
    EXPECT_TRUE(a->hasFocus());
    QTest::mouseClick(bar(a)->nextButton(), Qt::LeftButton);
    EXPECT_TRUE(b->hasFocus());
    QTest::mouseClick(bar(b)->previousButton(), Qt::LeftButton);
    EXPECT_TRUE(a->hasFocus());
}

TEST_F(KeyboardManagerTest, RefusedMoveGivesTheFocusBack)
{
    manager->setShouldHidePreviousNext(false);
    RQTextField *a = field(&phone.window, QRect(10, 10, 200, 40));
    RQTextField *b = field(&phone.window, QRect(10, 60, 200, 40));
    RefusingDelegate refusing;
    b->setDelegate(&refusing);
    edit(a);
    EXPECT_FALSE(manager->goNext());
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(manager->textFieldView(), a);
}

// Editors a screen builds from the toolkit's own line, plain-text and rich-text classes get the
// same bar, shown at the window's bottom while they have the focus and kept for the next time.
TEST_F(KeyboardManagerTest, EveryOtherEditorGetsTheBarWhileItHasTheFocus)
{
    const struct
    {
        const char *kind;
        std::function<QWidget *(QWidget *)> make;
        const char *placeholder;
    } rows[] = {
        {"line", [](QWidget *parent) {
             auto *input = new QLineEdit(parent);
             input->setPlaceholderText(QStringLiteral("筛选单据号"));
             return input;
         }, "筛选单据号"},
        {"plain text", [](QWidget *parent) {
             auto *input = new QPlainTextEdit(parent);
             input->setPlaceholderText(QStringLiteral("请填写摘要"));
             return input;
         }, "请填写摘要"},
        {"rich text", [](QWidget *parent) {
             auto *input = new QTextEdit(parent);
             input->setPlaceholderText(QStringLiteral("请输入审批意见(选填)"));
             return input;
         }, "请输入审批意见(选填)"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.kind);
        QPointer<QWidget> input = row.make(&phone.window);
        input->setGeometry(10, 10, 300, 60);
        input->show();
        edit(input);
        EXPECT_EQ(manager->textFieldView(), input);
        QPointer<XKeyboardInputAccessoryView> toolbar = bar(input);
        ASSERT_NE(toolbar, nullptr);
        EXPECT_TRUE(toolbar->isVisible());
        EXPECT_EQ(toolbar->parentWidget(), &phone.window);
        EXPECT_EQ(toolbar->geometry().bottom(), phone.window.height() - 1);
        EXPECT_TRUE(toolbar->previousButton()->isHidden());
        EXPECT_TRUE(toolbar->nextButton()->isHidden());
        EXPECT_EQ(toolbar->placeholderLabel()->text(), QString::fromUtf8(row.placeholder));
        QTest::keyClicks(input, QStringLiteral("ab"));

        QTest::mouseClick(toolbar->rightButton(), Qt::LeftButton);
        EXPECT_FALSE(input->hasFocus());
        EXPECT_FALSE(toolbar->isVisible());
        EXPECT_EQ(manager->textFieldView(), nullptr);

        edit(input);
        EXPECT_EQ(bar(input), toolbar);
        EXPECT_TRUE(toolbar->isVisible());
        // The bar goes with its editor.
        delete input;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(toolbar.isNull());
    }
}

// A window that comes to the front with no input focused hands the focus to its first input by
// itself (as it does when a web engine starts behind it). No keyboard opens for that: the input
// is left unfocused, with no bar and no "keyboard shown". An input that was being typed when the
// window went to the back is typed again when it comes back.
TEST_F(KeyboardManagerTest, AWindowComingToTheFrontOpensNoKeyboardByItself)
{
    const struct
    {
        const char *kind;
        std::function<QWidget *(QWidget *)> make;
    } rows[] = {
        {"application field", [](QWidget *parent) { return new RQTextField(parent); }},
        {"line", [](QWidget *parent) { return new QLineEdit(parent); }},
        {"rich text", [](QWidget *parent) { return new QTextEdit(parent); }},
    };
    QObject listener;
    int shownNotices = 0;
    RQNotificationCenter::addObserver(&listener, QString::fromLatin1(kKeyboardWillShowNotification),
                                      [&shownNotices](const RQNotification &) { ++shownNotices; });
    QWidget other;
    other.resize(100, 100);
    other.show();
    const auto toTheBackAndToTheFront = [&] {
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        phone.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&phone.window));
        QCoreApplication::processEvents();
    };
    const auto shownBars = [&] {
        int shown = 0;
        for (auto *toolbar : phone.window.findChildren<XKeyboardInputAccessoryView *>())
            shown += toolbar->isVisible() ? 1 : 0;
        return shown;
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.kind);
        std::unique_ptr<QWidget> input(row.make(&phone.window));
        input->setGeometry(10, 10, 300, 60);
        input->show();
        shownNotices = 0;
        toTheBackAndToTheFront();
        EXPECT_FALSE(input->hasFocus());
        EXPECT_EQ(shownBars(), 0);
        EXPECT_EQ(shownNotices, 0);
        EXPECT_EQ(manager->textFieldView(), nullptr);
        // A tap then begins editing as ever.
        QTest::mouseClick(input.get(), Qt::LeftButton, {}, QPoint(20, 20));
        ASSERT_TRUE(input->hasFocus());
        EXPECT_EQ(shownBars(), 1);
        EXPECT_EQ(manager->textFieldView(), input.get());
        toTheBackAndToTheFront();
        EXPECT_TRUE(input->hasFocus());
        EXPECT_EQ(shownBars(), 1);
        EXPECT_EQ(manager->textFieldView(), input.get());
        input->clearFocus();
    }
}

TEST_F(KeyboardManagerTest, ReadOnlyEditorsAndThePartsOfControlsGetNoBar)
{
    auto *shown = new QLineEdit(QStringLiteral("只读"), &phone.window);
    shown->setReadOnly(true);
    shown->setGeometry(10, 10, 200, 40);
    auto *spin = new QSpinBox(&phone.window);
    spin->setGeometry(10, 60, 200, 40);
    for (QWidget *input : {static_cast<QWidget *>(shown), static_cast<QWidget *>(spin)}) {
        input->show();
        edit(input);
    }
    EXPECT_EQ(bar(shown), nullptr);
    EXPECT_EQ(bar(spin->findChild<QLineEdit *>()), nullptr);
    EXPECT_TRUE(phone.window.findChildren<XKeyboardInputAccessoryView *>().isEmpty());
}

TEST_F(KeyboardManagerTest, ForeignAccessoryStays)
{
    RQTextField *input = field(&phone.window, QRect(10, 10, 200, 40));
    auto *own = new QLabel(QStringLiteral("自定义"));
    input->setInputAccessoryView(own);
    edit(input);
    EXPECT_EQ(input->inputAccessoryView(), own);
}

TEST_F(KeyboardManagerTest, SwitchedOffItTakesItsBarsAway)
{
    RQTextField *input = field(&phone.window, QRect(10, 10, 200, 40));
    edit(input);
    ASSERT_NE(bar(input), nullptr);
    input->clearFocus();
    manager->setEnable(false);
    edit(input);
    EXPECT_EQ(input->inputAccessoryView(), nullptr);
}

TEST_F(KeyboardManagerTest, GroupInsideAScrollAreaIsAllItsInputsByPosition)
{
    auto *table = new RQTableView(&phone.window);
    table->setGeometry(0, 0, 375, 600);
    QWidget *content = table->contentView();
    content->resize(375, 600);
    // Two rows, each a container with inputs; the left one of the second row comes first.
    auto *row1 = new QWidget(content);
    row1->setGeometry(0, 0, 375, 50);
    auto *row2 = new QWidget(content);
    row2->setGeometry(0, 50, 375, 50);
    RQTextField *top = field(row1, QRect(100, 5, 200, 40));
    RQTextField *right = field(row2, QRect(200, 5, 100, 40));
    RQTextField *left = field(row2, QRect(10, 5, 100, 40));
    auto *readOnly = field(row2, QRect(120, 5, 50, 40));
    readOnly->setReadOnly(true);
    table->show();
    edit(right);
    EXPECT_EQ(manager->responderViews(), (QList<QWidget *>{top, left, right}));
}

// The text field of a search bar gets the done bar as every input does, but no place among the
// inputs previous and next move through: a list headed by a search bar, with two field rows.
TEST_F(KeyboardManagerTest, ASearchBarsFieldIsLeftOutOfThePreviousNextGroup)
{
    struct SearchBarKind
    {
        const char *name;
        std::function<QLineEdit *(QWidget *)> make; // the bar in the list, its field returned
    };
    const SearchBarKind kinds[] = {
        {"search header",
         [](QWidget *content) {
             auto *head = new RQSearchHeadView(content);
             head->setGeometry(0, 0, 375, 44);
             return head->searchBar();
         }},
        {"search bar with title button",
         [](QWidget *content) {
             auto *bar = new RQSearchBar(content);
             bar->setGeometry(0, 0, 375, 44);
             return bar->searchBar();
         }},
    };
    for (const SearchBarKind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        manager->setShouldHidePreviousNext(true);
        auto *table = new RQTableView(&phone.window);
        table->setGeometry(0, 0, 375, 600);
        QWidget *content = table->contentView();
        content->resize(375, 600);
        QLineEdit *search = kind.make(content);
        RQTextField *first = field(content, QRect(100, 60, 200, 40));
        RQTextField *second = field(content, QRect(100, 110, 200, 40));
        table->show();
        ASSERT_TRUE(search->isVisible());

        edit(search);
        ASSERT_NE(bar(search), nullptr);
        EXPECT_TRUE(bar(search)->isVisible());
        EXPECT_EQ(manager->responderViews(), (QList<QWidget *>{first, second}));
        edit(first);
        EXPECT_EQ(manager->responderViews(), (QList<QWidget *>{first, second}));
        EXPECT_FALSE(manager->canGoPrevious());

        // With previous and next shown, the rows move between themselves only; the search field's
        // bar shows neither.
        manager->setShouldHidePreviousNext(false);
        edit(second);
        ASSERT_NE(bar(second), nullptr);
        EXPECT_FALSE(bar(second)->previousButton()->isHidden());
        EXPECT_TRUE(bar(second)->previousButton()->isEnabled());
        EXPECT_FALSE(bar(second)->nextButton()->isEnabled());
        QTest::mouseClick(bar(second)->previousButton(), Qt::LeftButton);
        EXPECT_TRUE(first->hasFocus());
        EXPECT_FALSE(manager->goPrevious());
        EXPECT_TRUE(first->hasFocus());
        edit(search);
        EXPECT_FALSE(manager->canGoNext());
        if (XKeyboardInputAccessoryView *own = bar(search)) {
            EXPECT_TRUE(own->previousButton()->isHidden());
            EXPECT_TRUE(own->nextButton()->isHidden());
        }
        delete table;
    }
}

TEST_F(KeyboardManagerTest, SiblingOrderFollowsTheBehaviour)
{
    RQTextField *first = field(&phone.window, QRect(10, 200, 100, 40));
    RQTextField *second = field(&phone.window, QRect(10, 100, 100, 40));
    RQTextField *third = field(&phone.window, QRect(200, 100, 100, 40));
    first->setProperty("tag", 3);
    second->setProperty("tag", 1);
    third->setProperty("tag", 2);
    edit(first);
    manager->setToolbarManageBehaviour(XKeyboardManager::BySubviews);
    EXPECT_EQ(manager->responderViews(), (QList<QWidget *>{first, second, third}));
    manager->setToolbarManageBehaviour(XKeyboardManager::ByTag);
    EXPECT_EQ(manager->responderViews(), (QList<QWidget *>{second, third, first}));
    manager->setToolbarManageBehaviour(XKeyboardManager::ByPosition);
    EXPECT_EQ(manager->responderViews(), (QList<QWidget *>{second, third, first}));
    manager->setToolbarManageBehaviour(7);
    EXPECT_TRUE(manager->responderViews().isEmpty());
}

TEST_F(KeyboardManagerTest, NextScrollsDownByHalfWithinTheContent)
{
    manager->setShouldHidePreviousNext(false);
    auto *scroll = new QScrollArea(&phone.window);
    scroll->setGeometry(0, 0, 375, 400);
    auto *content = new QWidget();
    content->resize(375, 700);
    scroll->setWidget(content);
    RQTextField *near = field(content, QRect(10, 10, 200, 40));
    // 0.9 of the height below the visible top.
    RQTextField *low = field(content, QRect(10, 360, 200, 40));
    scroll->show();
    edit(near);
    ASSERT_TRUE(manager->goNext());
    EXPECT_TRUE(low->hasFocus());
    // Half the height (200) would do, but never past content height minus frame height (300).
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 200);

    // Going back up to an input above the top sixth scrolls up, never above 0.
    ASSERT_TRUE(manager->goPrevious());
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
}

TEST_F(KeyboardManagerTest, NumberFieldsKeepTheirKeypadAndGetTheManagersBar)
{
    auto *decimal = new XKeyboardTextField(&phone.window);
    decimal->setGeometry(10, 10, 200, 40);
    decimal->setKeyboardType(RQTextField::KeyboardTypeDecimalPad);
    decimal->show();
    EXPECT_EQ(decimal->inputAccessoryView(), nullptr);
    edit(decimal);
    auto *keypad = qobject_cast<XKeyboardNumberView *>(decimal->inputView());
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->keyboardType(), XKeyboardNumberView::KeyboardTypeDecimal);
    EXPECT_NE(bar(decimal), nullptr);

    auto *forced = new XKeyboardTextField(&phone.window);
    forced->setGeometry(10, 60, 200, 40);
    forced->setKeyboardDisplayMode(XKeyboardTextField::DisplayModeNumber);
    forced->show();
    // The default keyboard type has no keypad: the system keyboard, without a bar of its own.
    EXPECT_EQ(forced->inputAccessoryView(), nullptr);
    edit(forced);
    EXPECT_EQ(forced->inputView(), nullptr);
    ASSERT_NE(bar(forced), nullptr);
    EXPECT_TRUE(bar(forced)->isVisible());
}

TEST(KeyboardViewArray, SortsByTagAndPositionStably)
{
    QWidget parent;
    auto make = [&](int x, int y, QVariant tag) {
        auto *w = new QWidget(&parent);
        w->setGeometry(x, y, 10, 10);
        if (tag.isValid())
            w->setProperty("tag", tag);
        return w;
    };
    QWidget *a = make(50, 10, 2);
    QWidget *b = make(10, 10, QVariant());
    QWidget *c = make(10, 5, 1);
    QWidget *d = make(50, 10, 1);
    EXPECT_EQ(XKeyboardViewArray::sortedArrayByTag({a, b, c, d}), (QList<QWidget *>{b, c, d, a}));
    EXPECT_EQ(XKeyboardViewArray::sortedArrayByPosition({a, b, c, d}), (QList<QWidget *>{c, b, a, d}));
}

} // namespace
