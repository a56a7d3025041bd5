/*
 * Checks the records behind a pop-up menu and the row widgets built from them. A record pads its
 * title when it is created, and its location later decides whether its row shows a separator. A
 * row's button hands itself to a callback, which finds the record again through the tag on the
 * button's parent.
 */
#include "RQAlertPopSingleView.h"
#include "RQAlertPopViewData.h"
#include "SeparatorLineView.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(PopMenuEntries, RecordsPadTheTitleAndDefaultToTagZero)
{
    const QImage icon(8, 8, QImage::Format_ARGB32);
    const RQAlertPopViewData withdraw = RQAlertPopViewData::dataWithTitle(QStringLiteral("撤回"), icon, 3);
    EXPECT_EQ(withdraw.title(), QStringLiteral(" 撤回 "));
    EXPECT_EQ(withdraw.tag(), 3u);
    EXPECT_EQ(withdraw.location(), 0u);
    EXPECT_EQ(withdraw.image().size(), QSize(8, 8));

    const RQAlertPopViewData plain = RQAlertPopViewData::dataWithTitle(QStringLiteral("抄送"), icon);
    EXPECT_EQ(plain.tag(), 0u);

    // A null title marks an entry without text and skips the padding, so it stays null instead of
    // turning into two spaces.
    const RQAlertPopViewData iconOnly = RQAlertPopViewData::dataWithTitle(QString(), icon, 1);
    EXPECT_TRUE(iconOnly.title().isNull());
    // An empty title is still a title: it is padded like any other.
    EXPECT_EQ(RQAlertPopViewData::dataWithTitle(QStringLiteral(""), icon).title(), QStringLiteral("  "));
}

TEST(PopMenuEntries, LastEntryHasNoSeparatorAndTapsReachTheTargetOnce)
{
    QWidget menu;
    // The tags 7 to 9 differ from the indexes 0 to 2, so reporting an index in place of a tag
    // would fail the last comparison.
    QList<RQAlertPopViewData> entries{RQAlertPopViewData::dataWithTitle(QStringLiteral("抄送"), QImage(), 7),
                                      RQAlertPopViewData::dataWithTitle(QStringLiteral("加签"), QImage(), 8),
                                      RQAlertPopViewData::dataWithTitle(QStringLiteral("撤回"), QImage(), 9)};
    QList<quint64> reported;
    QList<RQAlertPopSingleView *> views;
    for (int i = 0; i < entries.size(); ++i) {
        // Location 1 goes to the last entry, here index 2, and is set before the view is built
        // from the record.
        entries[i].setLocation(i == entries.size() - 1 ? 1 : 0);
        // As the menu does: the pressed button's parent is the entry, whose tag is its index.
        auto *view = RQAlertPopSingleView::popSingleViewWithData(entries[i], &menu, [&](QPushButton *button) {
            // For the third row the parent's tag is 2, which selects entries[2] and reports 9.
            reported.append(entries[button->parentWidget()->property("tag").toInt()].tag());
        });
        view->setParent(&menu);
        view->setProperty("tag", i);
        view->setGeometry(QRect(QPoint(0, 40 * i), RQAlertPopSingleView::defaultSize()));
        views.append(view);
    }
    menu.resize(105, 120);
    menu.show();
    EXPECT_EQ(RQAlertPopSingleView::defaultSize(), QSize(105, 40));
    EXPECT_FALSE(views[0]->lineView()->isHidden());
    EXPECT_FALSE(views[1]->lineView()->isHidden());
    EXPECT_TRUE(views[2]->lineView()->isHidden());
    EXPECT_EQ(views[2]->button()->text(), QStringLiteral(" 撤回 "));
    EXPECT_EQ(views[1]->button()->geometry(), QRect(0, 0, 105, 40));

    QTest::mouseClick(views[2]->button(), Qt::LeftButton);
    QTest::mouseClick(views[0]->button(), Qt::LeftButton);
    EXPECT_EQ(reported, (QList<quint64>{9, 7}));
}

TEST(PopMenuEntries, IconOnlyEntryShowsNoText)
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    const auto data = RQAlertPopViewData::dataWithTitle(QString(), icon);
    QWidget owner;
    // Declared after owner and so destroyed first. In the reverse order, a view that is a child of
    // owner would be deleted twice.
    std::unique_ptr<RQAlertPopSingleView> view(RQAlertPopSingleView::popSingleViewWithData(data, &owner, {}));
    EXPECT_TRUE(view->button()->text().isEmpty());
    EXPECT_FALSE(view->button()->icon().isNull());
}
