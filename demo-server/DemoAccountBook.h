#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class DemoFixtures;

// The demo employees and their corporations, read from the login fixtures ("login-*.json"
// files that name an "account"): login name, password, and per corporation the user record
// and the business information that the server hands out.
class DemoAccountBook
{
public:
    struct Corporation {
        QString id;
        QString name;
        QJsonObject userInfo;
        QJsonObject businessInfo;
    };
    struct Account {
        QString loginName;
        QString password;
        QString fixtureName;
        QList<Corporation> corporations;

        const Corporation *corporation(const QString &id) const;
    };

    // Replaces the accounts with those of the fixtures; false with a message on a broken file.
    bool load(const DemoFixtures &fixtures, QString *error);

    const Account *account(const QString &loginName) const;
    const QList<Account> &accounts() const { return m_accounts; }

    // The user record of an employee in one corporation, as a login reply carries it: the
    // fixture's record with the token, the corporation in use and the account's corporations.
    static QJsonObject userRecord(const Account &account, const Corporation &corporation, const QString &accessToken);
    static QJsonArray corporationList(const QList<const Corporation *> &corporations);

    // Changes fields of an employee's own record (in every corporation of the account, as the
    // person is the same); what the next login hands out follows. False for an unknown login.
    bool updateUserFields(const QString &loginName, const QJsonObject &fields);
    // Puts back every record changed since the accounts were loaded.
    void revertUserEdits();

private:
    QList<Account> m_accounts;
    QList<Account> m_loaded; // as read from the fixtures, kept once the first edit comes
};
