#include "DemoAccountBook.h"

#include "DemoFixtures.h"

#include <QJsonArray>

const DemoAccountBook::Corporation *DemoAccountBook::Account::corporation(const QString &id) const
{
    for (const Corporation &corporation : corporations) {
        if (corporation.id == id)
            return &corporation;
    }
    return nullptr;
}

bool DemoAccountBook::load(const DemoFixtures &fixtures, QString *error)
{
    QList<Account> accounts;
    const QStringList names = fixtures.names(QStringLiteral("login-*.json"));
    for (const QString &name : names) {
        QString readError;
        const QJsonObject object = fixtures.object(name, &readError);
        if (!readError.isEmpty()) {
            *error = readError;
            return false;
        }
        if (!object.contains(QLatin1String("account")))
            continue; // a reply fixture, not an account
        Account account;
        account.fixtureName = name;
        account.loginName = object.value(QLatin1String("account")).toString();
        account.password = object.value(QLatin1String("password")).toString();
        const QJsonArray corporations = object.value(QLatin1String("corporations")).toArray();
        for (const QJsonValue &value : corporations) {
            const QJsonObject item = value.toObject();
            Corporation corporation;
            corporation.id = item.value(QLatin1String("id")).toString();
            corporation.name = item.value(QLatin1String("name")).toString();
            corporation.userInfo = item.value(QLatin1String("userInfo")).toObject();
            corporation.businessInfo = item.value(QLatin1String("businessInfo")).toObject();
            account.corporations.append(corporation);
        }
        if (account.loginName.isEmpty() || account.corporations.isEmpty()) {
            *error = QStringLiteral("fixture %1 names an account without login name or corporation").arg(name);
            return false;
        }
        accounts.append(account);
    }
    m_accounts = accounts;
    m_loaded.clear();
    return true;
}

const DemoAccountBook::Account *DemoAccountBook::account(const QString &loginName) const
{
    for (const Account &account : m_accounts) {
        if (account.loginName.compare(loginName, Qt::CaseInsensitive) == 0)
            return &account;
    }
    return nullptr;
}

QJsonArray DemoAccountBook::corporationList(const QList<const Corporation *> &corporations)
{
    QJsonArray list;
    for (const Corporation *corporation : corporations)
        list.append(QJsonObject{{QStringLiteral("id"), corporation->id}, {QStringLiteral("name"), corporation->name}});
    return list;
}

QJsonObject DemoAccountBook::userRecord(const Account &account, const Corporation &corporation, const QString &accessToken)
{
    QJsonObject record = corporation.userInfo;
    record.insert(QStringLiteral("accesstoken"), accessToken);
    record.insert(QStringLiteral("corpid"), corporation.id);
    record.insert(QStringLiteral("corpname"), corporation.name);
    if (!record.contains(QLatin1String("username")))
        record.insert(QStringLiteral("username"), account.loginName);
    if (!record.contains(QLatin1String("loginname")))
        record.insert(QStringLiteral("loginname"), account.loginName);
    QList<const Corporation *> all;
    for (const Corporation &item : account.corporations)
        all.append(&item);
    record.insert(QStringLiteral("corpInfo"), corporationList(all));
    return record;
}

bool DemoAccountBook::updateUserFields(const QString &loginName, const QJsonObject &fields)
{
    for (Account &account : m_accounts) {
        if (account.loginName.compare(loginName, Qt::CaseInsensitive) != 0)
            continue;
        if (m_loaded.isEmpty())
            m_loaded = m_accounts;
        for (Corporation &corporation : account.corporations) {
            for (auto it = fields.begin(); it != fields.end(); ++it)
                corporation.userInfo.insert(it.key(), it.value());
        }
        return true;
    }
    return false;
}

void DemoAccountBook::revertUserEdits()
{
    if (m_loaded.isEmpty())
        return;
    m_accounts = m_loaded;
    m_loaded.clear();
}
