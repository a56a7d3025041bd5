#include "DemoPasswordDesk.h"

#include "DemoEnvelope.h"
#include "DemoHttpRequest.h"

#include <QDir>
#include <QFile>

namespace {

const QString kDeskPictureFile = QStringLiteral("account-checkcode.png");

// What the employee record of the account's first corporation says.
QString deskEmployeeField(const DemoAccountBook::Account &account, const QString &key)
{
    if (account.corporations.isEmpty())
        return QString();
    return account.corporations.first().userInfo.value(key).toString();
}

QJsonObject deskFailure(const QString &message)
{
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, message);
}

} // namespace

bool DemoPasswordDesk::handles(const QString &action) const
{
    return action == ChangePasswordAction || isPublic(action);
}

bool DemoPasswordDesk::isPublic(const QString &action) const
{
    return action == PictureCodeAction || action == MailResetAction || action == PhoneCodeAction
        || action == CheckPhoneCodeAction || action == PhoneResetAction;
}

QString DemoPasswordDesk::passwordOf(const DemoAccountBook::Account &account) const
{
    return m_passwords.value(account.loginName.toLower(), account.password);
}

QJsonObject DemoPasswordDesk::answer(const QString &action, const DemoHttpRequest &request,
                                     const QString &sessionLoginName, const DemoAccountBook &accounts,
                                     const QString &fixturesDir)
{
    if (action == ChangePasswordAction)
        return changePassword(request, accounts.account(sessionLoginName));
    if (action == PictureCodeAction)
        return pictureCode(fixturesDir);
    const DemoAccountBook::Account *account = accounts.account(request.field(QStringLiteral("username")));
    if (action == MailResetAction)
        return mailReset(request, account);
    return phoneStep(action, request, account);
}

QJsonObject DemoPasswordDesk::changePassword(const DemoHttpRequest &request, const DemoAccountBook::Account *account)
{
    if (!account)
        return DemoEnvelope::failure(DemoEnvelope::SessionInvalid, QStringLiteral("登录已失效，请重新登录"));
    if (request.field(QStringLiteral("oldPwd")) != passwordOf(*account))
        return deskFailure(QStringLiteral("当前密码错误"));
    const QString newPassword = request.field(QStringLiteral("newPwd"));
    if (newPassword.isEmpty())
        return deskFailure(QStringLiteral("新密码不能为空"));
    m_passwords.insert(account->loginName.toLower(), newPassword);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("密码修改成功"));
}

QJsonObject DemoPasswordDesk::pictureCode(const QString &fixturesDir) const
{
    QFile file(QDir(fixturesDir).filePath(kDeskPictureFile));
    if (!file.open(QIODevice::ReadOnly))
        return DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("验证码图片生成失败"));
    return DemoEnvelope::success(QString::fromLatin1(file.readAll().toBase64()));
}

QJsonObject DemoPasswordDesk::mailReset(const DemoHttpRequest &request, const DemoAccountBook::Account *account) const
{
    if (request.field(QStringLiteral("email_code")).compare(PictureCode, Qt::CaseInsensitive) != 0)
        return deskFailure(QStringLiteral("验证码错误"));
    if (!account)
        return deskFailure(QStringLiteral("用户账号不存在"));
    if (request.field(QStringLiteral("email")).compare(deskEmployeeField(*account, QStringLiteral("email")),
                                                       Qt::CaseInsensitive) != 0)
        return deskFailure(QStringLiteral("邮箱地址与用户账号不匹配"));
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("重置密码邮件已发送，请登录邮箱查看"));
}

QJsonObject DemoPasswordDesk::phoneStep(const QString &action, const DemoHttpRequest &request,
                                        const DemoAccountBook::Account *account)
{
    if (!account)
        return deskFailure(QStringLiteral("用户账号不存在"));
    if (request.field(QStringLiteral("phone")) != deskEmployeeField(*account, QStringLiteral("empMobileNo")))
        return deskFailure(QStringLiteral("手机号码与用户账号不匹配"));
    if (action == PhoneCodeAction)
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("验证码已发送"));
    if (request.field(QStringLiteral("phone_code")) != PhoneCode)
        return deskFailure(QStringLiteral("短信验证码错误"));
    if (action == CheckPhoneCodeAction)
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("验证通过"));
    const QString password = request.field(QStringLiteral("password"));
    if (password.isEmpty())
        return deskFailure(QStringLiteral("新密码不能为空"));
    m_passwords.insert(account->loginName.toLower(), password);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("密码重置成功，请使用新密码登录"));
}
