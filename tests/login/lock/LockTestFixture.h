#pragma once

#include "LoginTestFixture.h"

#include <QString>

class GroupImageView;
class HomePageController;
class ScriptedFingerprintAuthenticator;
class ZqSwipeLockView;

// The login fixture with the home page as root (it answers the locks' way to the password
// login), the security clock on manual time and the lock's fade made instant.
class LockTest : public LoginTest
{
public:
    // Draws the pattern with the mouse: press on the first node, move over each next node,
    // release on the last. A digit outside 0-8 stands for a point away from every node.
    static void drawPattern(ZqSwipeLockView *grid, const QString &pattern);

protected:
    void SetUp() override;
    void TearDown() override;

    // Signs the demo user in with a gesture lock of the pattern.
    void signInWithGestureLock(const QString &pattern);
    static void tap(QWidget *widget);
    static void fill(QWidget *field, const QString &text);
    // Installs a scripted fingerprint backend and answers it.
    ScriptedFingerprintAuthenticator *installFingerprint(int availability);
    BaseViewController *topScreen() const;
    // The signed-in user gets a photo that the demo back end serves.
    void givePhotoToTheUser();
    // The avatar shows the photo (fetched once), not the name's placeholder.
    bool showsThePhoto(GroupImageView *avatar);

    HomePageController *m_home = nullptr;
};
