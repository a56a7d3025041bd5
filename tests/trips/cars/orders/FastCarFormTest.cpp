#include "BaseNavigationController.h"
#include "CarOrderScreens.h"
#include "DemoBackend.h"
#include "DemoScreenTest.h"
#include "PlaceholderTextView.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQDDCarViewController.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;

namespace {

// "快车叫车", opened by its name (no screen of the application leads to it), signed in as the
// demo employee.
class FastCarFormTest : public tvx::test::DemoScreenTest
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        CarOrderScreens::registerScreens();
        m_session.signIn(QStringLiteral("demo"));
    }
    void TearDown() override
    {
        CarOrderScreens::unregisterScreens();
        DemoScreenTest::TearDown();
    }
    RQDDCarViewController *openForm()
    {
        BaseViewController *screen = RQScreenRegistry::makeScreen(QString::fromLatin1(CarOrderScreens::kFastCar), {});
        auto *form = qobject_cast<RQDDCarViewController *>(screen);
        if (form)
            show(form);
        return form;
    }
    static QAbstractButton *confirmButton(RQDDCarViewController *form)
    {
        if (!form->bottomView())
            return nullptr;
        for (QAbstractButton *button : form->bottomView()->findChildren<QAbstractButton *>()) {
            if (button->text() == QStringLiteral("确定"))
                return button;
            if (auto *base = qobject_cast<RQBaseButton *>(button); base && base->currentTitle() == QStringLiteral("确定"))
                return button;
        }
        return nullptr;
    }
};

TEST_F(FastCarFormTest, OpensWithTheUserLeavingNowAndItsConfirmSendsNothing)
{
    RQDDCarViewController *form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "快车叫车");
    const QString name = UserInfo::userInfo()->name;
    ASSERT_FALSE(name.isEmpty());
    const struct {
        int row;
        const char *title;
        QString content;
        double height;
    } rows[] = {
        {0, "申请人", name, 50},
        {1, "乘车人", name, 50},
        {2, "时间", QStringLiteral("即刻出发"), 50},
        {3, "出发地", QStringLiteral("选择出发地点"), 50},
        {4, "目的地", QStringLiteral("选择目的地点"), 50},
        {5, "预估价格", QStringLiteral("¥20"), 50},
        {6, "备注", QString(), 100},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(RQDDCarViewController::rowTitle(row.row), QString::fromUtf8(row.title));
        EXPECT_EQ(form->rowContent(row.row), row.content);
        EXPECT_EQ(form->tableViewHeightForRowAtIndexPath(form->tableView(), RQIndexPath{0, row.row}), row.height);
    }
    EXPECT_EQ(form->entity().passengerPhone, UserInfo::userInfo()->empMobileNo);
    screenshot(QStringLiteral("fast-car-form.png"));

    const int before = m_session.backend().requestCount();
    QAbstractButton *confirm = confirmButton(form);
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(tapOnWindow(confirm));
    QTest::qWait(100);
    EXPECT_EQ(m_session.backend().requestCount(), before);
    EXPECT_EQ(m_navigation->topViewController(), form);
}

TEST_F(FastCarFormTest, TheRemarkCountsPastItsLimitInRed)
{
    RQDDCarViewController *form = openForm();
    ASSERT_TRUE(form);
    form->tableView()->reloadData();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->remarkView() != nullptr; }));
    PlaceholderTextView *remark = form->remarkView();
    EXPECT_EQ(remark->placeholder(), "请填写出差事由");
    remark->setText(QString(101, QChar(u'差')));
    EXPECT_EQ(remark->wordCountLabel()->text(), "101/100");
    EXPECT_EQ(remark->wordCountLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(form->entity().memo.size(), 101);
}

} // namespace
