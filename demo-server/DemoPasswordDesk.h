#pragma once

#include "DemoAccountBook.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

class DemoHttpRequest;

// The account security actions: password change, the picture code, recovery by e-mail and by
// SMS. The codes are fixed demo values that tests know; a changed or recovered password holds
// for the login until the back end is reset.
class DemoPasswordDesk
{
public:
    static inline const QString PictureCode = QStringLiteral("8625");
    static inline const QString PhoneCode = QStringLiteral("246810");

    static inline const QString ChangePasswordAction = QStringLiteral("changePasswordApp");
    static inline const QString PictureCodeAction = QStringLiteral("getCheckcodeApp");
    static inline const QString MailResetAction = QStringLiteral("resetPassWordByEmailApp");
    static inline const QString PhoneCodeAction = QStringLiteral("getPhoneCodeApp");
    static inline const QString CheckPhoneCodeAction = QStringLiteral("checkPswByPhoneApp");
    static inline const QString PhoneResetAction = QStringLiteral("resetPassWordByPhoneApp");

    bool handles(const QString &action) const;
    // Everything but the password change is asked before anybody has signed in.
    bool isPublic(const QString &action) const;

    // The reply envelope; sessionLoginName is the signed-in account of the password change.
    QJsonObject answer(const QString &action, const DemoHttpRequest &request, const QString &sessionLoginName,
                       const DemoAccountBook &accounts, const QString &fixturesDir);

    // The account's password now: the changed one, else the fixture's.
    QString passwordOf(const DemoAccountBook::Account &account) const;
    void reset() { m_passwords.clear(); }

private:
    QJsonObject changePassword(const DemoHttpRequest &request, const DemoAccountBook::Account *account);
    QJsonObject pictureCode(const QString &fixturesDir) const;
    QJsonObject mailReset(const DemoHttpRequest &request, const DemoAccountBook::Account *account) const;
    QJsonObject phoneStep(const QString &action, const DemoHttpRequest &request,
                          const DemoAccountBook::Account *account);

    QHash<QString, QString> m_passwords; // login name -> changed password
};
