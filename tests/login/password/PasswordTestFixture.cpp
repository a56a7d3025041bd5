#include "PasswordTestFixture.h"

#include "RQClock.h"
#include "RQPasswordScreens.h"
#include "RQSecurityClock.h"
#include "TestReset.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>

namespace {

const tvx::test::ResetHookRegistration securityClockReset([] { RQSecurityClock::reset(); });

} // namespace

void PasswordTest::SetUp()
{
    LoginTest::SetUp();
    RQSecurityClock::setManual(true);
    RQPasswordScreens::registerScreens();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
}

void PasswordTest::TearDown()
{
    LoginTest::TearDown();
    RQSecurityClock::reset();
    RQClock::reset();
}

void PasswordTest::tap(QWidget *widget)
{
    static int taps = 0;
    RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(5 * ++taps));
    tvx::test::tapOnWindow(widget);
    RQClock::reset();
    QCoreApplication::processEvents();
}

void PasswordTest::fill(QWidget *field, const QString &text)
{
    tap(field);
    ASSERT_EQ(QApplication::focusWidget(), field);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    tvx::test::pressKeyInFocus(Qt::Key_Backspace);
    tvx::test::typeIntoFocus(text);
}

BaseViewController *PasswordTest::topScreen() const
{
    return m_navigation->topViewController();
}
