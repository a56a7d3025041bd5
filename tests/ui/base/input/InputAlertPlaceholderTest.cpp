#include "InputTestSupport.h"
#include "TmvPlacehoderTextView.h"

#include <QPlainTextEdit>
#include <QTextCursor>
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
    EXPECT_EQ(placeholder->geometry(), view->viewport()->geometry());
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
    EXPECT_EQ(view.placeholderView()->size(), view.viewport()->size());
}

// Whatever frame and insets the input is given after it was made, the placeholder draws no frame
// of its own and its first line lies exactly where typed text starts.
TEST(InputAlertPlaceholder, LiesWhereTypedTextWouldWhateverTheInputsFrame)
{
    const struct
    {
        QFrame::Shape shape;
        QMargins inset;
    } rows[] = {
        {QFrame::NoFrame, {}}, // the input alert's field
        {QFrame::StyledPanel, {}},
        {QFrame::Box, QMargins(6, 4, 6, 4)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.shape));
        PhoneWindow phone;
        auto *view = new TmvPlacehoderTextView(&phone.window);
        view->setGeometry(10, 10, 280, 80);
        view->setPlaceholder(QStringLiteral("请输入超标原因"));
        view->show();
        view->setFrameShape(row.shape);
        view->setContentInset(row.inset);
        QCoreApplication::processEvents();
        QPlainTextEdit *placeholder = view->placeholderView();
        EXPECT_EQ(placeholder->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(placeholder->frameWidth(), 0);
        const auto firstLine = [view](QPlainTextEdit *edit) {
            return edit->viewport()->mapTo(view, edit->cursorRect(QTextCursor(edit->document())).topLeft());
        };
        EXPECT_EQ(firstLine(placeholder), firstLine(view));
        EXPECT_EQ(placeholder->viewport()->mapTo(view, QPoint(0, 0)), view->viewport()->pos());
        EXPECT_EQ(placeholder->viewport()->size(), view->viewport()->size());
        EXPECT_EQ(view->viewport()->pos(), QPoint(view->frameWidth(), view->frameWidth()) + QPoint(row.inset.left(), row.inset.top()));
    }
}
