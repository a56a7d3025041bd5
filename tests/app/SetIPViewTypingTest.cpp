// The environment dialog filled in as a user fills it in: taps on the window where its fields
// are, keys to whatever has the keyboard focus, Tab from one field to the next.
#include "RQAlertAnimation.h"
#include "RQAlertSetIPView.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQTextField.h"
#include "RequestCommomData.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using tvx::test::pressKeyInFocus;
using tvx::test::tapOnWindow;
using tvx::test::typeIntoFocus;

namespace {

struct SetIPViewTypingTest : ::testing::Test
{
    SetIPViewTypingTest()
    {
        RQScreen::setMainScreenSize(QSizeF(375, 667));
        RQAlertAnimation::setDurationScale(0);
        window.resize(375, 667);
        window.show();
        RQProgressHUB::setMainWindow(&window);
        RequestCommomData::saveAndUpdateGatewayIP(QStringLiteral("http://10.0.0.1"), QStringLiteral("8080"),
                                                  QStringLiteral("http://10.0.0.2"), QStringLiteral("8081"));
        RequestCommomData::saveInUsePlatform(QStringLiteral("QDRAPPHV"));
    }
    ~SetIPViewTypingTest() override
    {
        RQProgressHUB::dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RQProgressHUB::setMainWindow(nullptr);
    }
    QWidget window;
};

TEST_F(SetIPViewTypingTest, FieldsTypedInTurnReachTheConfirmation)
{
    QStringList confirmed;
    RQAlertSetIPView *view = RQAlertSetIPView::showWithBlock(
        [&](const QString &a, const QString &b, const QString &c, const QString &d, const QString &e) {
            confirmed = {a, b, c, d, e};
        });
    ASSERT_TRUE(view);

    // The first field, then Tab down the dialog; each field's text replaced as a user does it.
    ASSERT_TRUE(tapOnWindow(view->ipGatewayTextField()));
    ASSERT_EQ(QApplication::focusWidget(), view->ipGatewayTextField());
    pressKeyInFocus(Qt::Key_A, Qt::ControlModifier);
    typeIntoFocus(QStringLiteral("http://192.168.1.20"));
    const QList<RQTextField *> rest = {view->portGatewayTextField(), view->ipDvmobileTextField(),
                                       view->portDvmobileTextField()};
    const QStringList typed = {QStringLiteral("90900"), QStringLiteral("http://192.168.1.21"), QStringLiteral("9091")};
    for (int i = 0; i < rest.size(); ++i) {
        pressKeyInFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), rest[i]) << i;
        // The next field keeps what it held, unselected: the user selects it to replace it.
        EXPECT_FALSE(rest[i]->hasSelectedText()) << i;
        pressKeyInFocus(Qt::Key_A, Qt::ControlModifier);
        typeIntoFocus(typed[i]);
    }
    // A slip corrected with Backspace.
    ASSERT_TRUE(tapOnWindow(view->portGatewayTextField()));
    pressKeyInFocus(Qt::Key_End);
    pressKeyInFocus(Qt::Key_Backspace);

    // The platform pasted.
    QApplication::clipboard()->setText(QStringLiteral("QDRTEST"));
    ASSERT_TRUE(tapOnWindow(view->platformTextField()));
    pressKeyInFocus(Qt::Key_A, Qt::ControlModifier);
    pressKeyInFocus(Qt::Key_V, Qt::ControlModifier);
    QApplication::clipboard()->clear();

    ASSERT_TRUE(tapOnWindow(view->okButton()));
    EXPECT_EQ(confirmed, QStringList({"http://192.168.1.20", "9090", "http://192.168.1.21", "9091", "QDRTEST"}));
}

} // namespace
