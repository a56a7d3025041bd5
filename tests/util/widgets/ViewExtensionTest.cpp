#include "RQViewExtension.h"
#include "TestSupport.h"

#include <QAbstractAnimation>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(ViewFrames, EdgesAndCentres)
{
    QWidget view;
    view.setGeometry(10, 20, 100, 50);
    EXPECT_EQ(RQViewExtension::right(&view), 110);
    EXPECT_EQ(RQViewExtension::bottom(&view), 70);
    RQViewExtension::setRight(&view, 110);
    EXPECT_EQ(view.geometry(), QRect(10, 20, 100, 50));
    RQViewExtension::setRight(&view, 200);
    EXPECT_EQ(view.geometry(), QRect(100, 20, 100, 50));
    RQViewExtension::setBottom(&view, 100);
    EXPECT_EQ(view.geometry(), QRect(100, 50, 100, 50));
    RQViewExtension::setCenterX(&view, 50);
    EXPECT_EQ(view.geometry(), QRect(0, 50, 100, 50));
    RQViewExtension::setHeight(&view, 30);
    EXPECT_EQ(view.geometry(), QRect(0, 50, 100, 30));
}

TEST(ViewSearches, UpDownAndFlat)
{
    QFrame root;
    auto *first = new QWidget(&root);
    auto *grandchild = new QLabel(first);
    auto *second = new QLabel(&root);
    auto *nested = new QLabel(second);

    // The receiver itself is not examined going up.
    EXPECT_EQ(RQViewExtension::searchSuperViewClass(&root, &QFrame::staticMetaObject), nullptr);
    EXPECT_EQ(RQViewExtension::searchSuperViewClass(grandchild, &QFrame::staticMetaObject), &root);
    // Depth first: the grandchild under the first subview comes before the second subview.
    EXPECT_EQ(RQViewExtension::searchSubViewClass(&root, &QLabel::staticMetaObject), grandchild);
    EXPECT_EQ(RQViewExtension::searchSubViewClass(&root, &QLabel::staticMetaObject, true),
              (QList<QWidget *>{grandchild, second, nested}));
    EXPECT_EQ(RQViewExtension::searchSubViewClass(&root, &QLabel::staticMetaObject, false), QList<QWidget *>{second});
    EXPECT_EQ(RQViewExtension::searchViewInArray({first, second}, nullptr), nullptr);
    EXPECT_EQ(RQViewExtension::searchViewInArray({first, second}, &QLabel::staticMetaObject), second);

    RQViewExtension::removeAllSubviewsContainClass(&root, &QLabel::staticMetaObject);
    EXPECT_EQ(RQViewExtension::subviews(&root), QList<QWidget *>{first});
    RQViewExtension::removeAllSubviewsContainClass(&root, nullptr);
    EXPECT_TRUE(RQViewExtension::subviews(&root).isEmpty());
}

TEST(ViewShake, SwingsThenReturns)
{
    EXPECT_EQ(RQViewExtension::shakeOffsets(5, 5), (QList<double>{5, -5, 5, -5, 0}));
    EXPECT_EQ(RQViewExtension::shakeOffsets(10, 5).size(), 6 + 1);
    EXPECT_EQ(RQViewExtension::shakeOffsets(0, 5), (QList<double>{5, 0}));
}

TEST(ViewShake, ASecondShakeDuringTheFirstEndsWhereTheViewStood)
{
    QWidget parent;
    auto *label = new QLabel(QStringLiteral("图案错误"), &parent);
    label->move(40, 60);
    RQViewExtension::shakeWithTimes(label, 5, 0.05, 5, 0);
    ASSERT_TRUE(tvx::test::waitUntil([label] { return label->pos() != QPoint(40, 60); }));
    RQViewExtension::shakeWithTimes(label, 5, 0.05, 5, 0);
    const auto running = [label] {
        const QList<QAbstractAnimation *> animations = label->findChildren<QAbstractAnimation *>();
        return std::any_of(animations.cbegin(), animations.cend(),
                           [](const QAbstractAnimation *a) { return a->state() == QAbstractAnimation::Running; });
    };
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !running(); }, 5000));
    EXPECT_EQ(label->pos(), QPoint(40, 60));
}

// A view marked flexible on every side shares each change of its parent's size among its margins
// and its size in their proportion; an unmarked sibling stays; back to the first size gives the
// first frame again.
TEST(ViewAutoresizing, FlexibleViewsFollowTheirParentInProportion)
{
    QWidget window;
    window.resize(400, 400);
    QWidget parent(&window);
    parent.resize(100, 100);
    auto *child = new QWidget(&parent);
    child->setGeometry(10, 10, 50, 50);
    auto *fixed = new QWidget(&parent);
    fixed->setGeometry(10, 70, 20, 20);
    RQViewExtension::setAutoresizingMaskAll(child);
    EXPECT_EQ(RQViewExtension::autoresizingMask(child), 63);
    EXPECT_TRUE(RQViewExtension::autoresizesSubviews(child));
    EXPECT_EQ(RQViewExtension::autoresizingMask(fixed), 0);
    window.show();

    const struct {
        QSize parent;
        QRect child;
    } cases[] = {
        {{200, 100}, {20, 10, 100, 50}},
        {{200, 300}, {20, 30, 100, 150}},
        {{150, 100}, {15, 10, 75, 50}},
        {{100, 100}, {10, 10, 50, 50}},
    };
    for (const auto &c : cases) {
        parent.resize(c.parent);
        EXPECT_EQ(child->geometry(), c.child) << c.parent.width() << "x" << c.parent.height();
        EXPECT_EQ(fixed->geometry(), QRect(10, 70, 20, 20));
    }
}

} // namespace
