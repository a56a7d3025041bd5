#include "LockTestFixture.h"

#include "DemoMediaLibrary.h"
#include "GroupImageView.h"
#include "HomePageController.h"
#include "RQClock.h"
#include "RQFingerprintAuthenticator.h"
#include "RQPasswordScreens.h"
#include "RQLockScreens.h"
#include "RQSecurityClock.h"
#include "RQVerificationPwdController.h"
#include "ScriptedFingerprintAuthenticator.h"
#include "TestReset.h"
#include "TestSupport.h"
#include "UserInfo.h"
#include "ZqLockManager.h"
#include "ZqSwipeLockNodeView.h"
#include "ZqSwipeLockView.h"
#include "ZqSwipePasswordData.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace {

const tvx::test::ResetHookRegistration lockStateReset([] {
    ZqLockManager::reset();
    ZqLockManager::setFadeDurationMs(-1);
    RQFingerprintAuthenticator::setShared(nullptr);
    RQSecurityClock::reset();
});

} // namespace

void LockTest::SetUp()
{
    LoginTest::SetUp();
    RQSecurityClock::setManual(true);
    ZqLockManager::setFadeDurationMs(0);
    RQPasswordScreens::registerScreens();
    RQLockScreens::registerScreens();
    m_home = new HomePageController();
    m_navigation->setViewControllers({m_home});
    flush();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
}

void LockTest::TearDown()
{
    ZqLockManager::reset();
    LoginTest::TearDown();
    ZqLockManager::setFadeDurationMs(-1);
    RQFingerprintAuthenticator::setShared(nullptr);
    RQSecurityClock::reset();
    RQClock::reset();
}

void LockTest::signInWithGestureLock(const QString &pattern)
{
    m_session->signIn();
    ZqSwipePasswordData record = ZqSwipePasswordData::share();
    record.setPassword(pattern);
    record.setType(ZqSwipePasswordData::Gesture);
    record.save();
}

void LockTest::drawPattern(ZqSwipeLockView *grid, const QString &pattern)
{
    ASSERT_TRUE(grid && grid->isVisible());
    QWidget *top = grid->window();
    QWindow *handle = top->windowHandle();
    ASSERT_TRUE(handle);
    QList<QPoint> points;
    for (const QChar digit : pattern) {
        const int index = digit.digitValue();
        QPointF local;
        if (index >= 0 && index < grid->nodeArray().size()) {
            local = grid->nodeArray().at(index)->geometry().center();
        } else {
            // Between the first two nodes of the top row: no node there.
            const QRect first = grid->nodeArray().at(0)->geometry();
            local = QPointF(first.right() + first.width() / 4.0, first.center().y());
        }
        points << grid->mapTo(top, local.toPoint());
    }
    ASSERT_FALSE(points.isEmpty());
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, points.first());
    for (int i = 1; i < points.size(); ++i)
        QTest::mouseMove(handle, points.at(i));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, points.last());
    QCoreApplication::processEvents();
}

void LockTest::tap(QWidget *widget)
{
    static int taps = 0;
    RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(5 * ++taps));
    tvx::test::tapOnWindow(widget);
    RQClock::reset();
    QCoreApplication::processEvents();
}

void LockTest::fill(QWidget *field, const QString &text)
{
    tap(field);
    ASSERT_EQ(QApplication::focusWidget(), field);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    tvx::test::pressKeyInFocus(Qt::Key_Backspace);
    tvx::test::typeIntoFocus(text);
}

ScriptedFingerprintAuthenticator *LockTest::installFingerprint(int availability)
{
    auto backend = std::make_unique<ScriptedFingerprintAuthenticator>(availability);
    ScriptedFingerprintAuthenticator *raw = backend.get();
    RQFingerprintAuthenticator::setShared(std::move(backend));
    return raw;
}

BaseViewController *LockTest::topScreen() const
{
    return m_navigation->topViewController();
}

void LockTest::givePhotoToTheUser()
{
    std::optional<UserInfo> user = UserInfo::userInfo();
    ASSERT_TRUE(user);
    user->imgUrl = m_session->backend().baseUrl() + QStringLiteral("/storage/image?fileCode=photo-5&token=") + user->accesstoken;
    ASSERT_TRUE(user->save());
}

bool LockTest::showsThePhoto(GroupImageView *avatar)
{
    if (!avatar)
        return false;
    if (!tvx::test::waitUntil([this] { return m_session->backend().requestCount(DemoMediaLibrary::ImageAction) == 1; }))
        return false;
    GroupImageView named;
    named.resize(avatar->size());
    named.loadImageWithImageEntities({ImageEntity(QString(), UserInfo::userInfo()->name)});
    return tvx::test::waitUntil([avatar, &named] { return !avatar->image().isNull() && avatar->image() != named.image(); });
}
