#include "RQAccountRequest.h"

#include "DeviceManager.h"
#include "RQClock.h"
#include "RQHTTPManager.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"

#include <QVariantMap>

namespace {

// Null arguments are sent as empty texts.
QString orEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Null arguments leave their key out.
void insertUnlessNull(QVariantMap &form, const QString &key, const QString &value)
{
    if (!value.isNull())
        form.insert(key, value);
}

void postReply(const QString &action, const QVariantMap &form, const QObject *context, RQAccountRequest::ReplyBlock block)
{
    RQHTTPManager::postURL(action, form, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (block)
                                   block(success, response, error);
                           });
}

void postData(const QString &action, const QVariantMap &form, const QObject *context, RQAccountRequest::DataBlock block)
{
    RQHTTPManager::postURL(action, form, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (block)
                                   block(success, response.rspData, error);
                           });
}

} // namespace

void RQAccountRequest::requestLoginWithLoginVIPInfo(const LoginVIPInf &record, const QString &cropId,
                                                    const QObject *context, ReplyBlock block)
{
    QVariantMap form;
    insertUnlessNull(form, QStringLiteral("password"), record.passwordRSA);
    insertUnlessNull(form, QStringLiteral("account"), record.username);
    insertUnlessNull(form, QStringLiteral("corpid"), cropId);
    // The common "sign" would be the stored credentials of whoever signed in before.
    insertUnlessNull(form, QStringLiteral("sign"), record.passwordRSA);
    form.insert(QStringLiteral("pwdflag"), QStringLiteral("1"));
    RQHTTPManager::postURL(QStringLiteral("unionLoginApp"), form, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (block)
                                   block(success, response, error);
                               // Only a sign-in that is done: a reply that first asks for the
                               // corporation signs nobody in yet, and the log would go out without
                               // the user (or with the previous one).
                               if (success && UserInfo::isLogin())
                                   ThirdPartyManager::logEventID(QStringLiteral("L00001"), QStringLiteral("登录"),
                                                                 QStringLiteral("登录系统"), true);
                           });
}

void RQAccountRequest::requestUpLoadPhoneNumber(const QString &phoneNumber, const QString &phoneCode,
                                                const QObject *context, DataBlock block)
{
    postData(QStringLiteral("updateMobilePhoneApp"),
             {{QStringLiteral("phone_code"), orEmpty(phoneCode)},
              {QStringLiteral("empMobileNo"), orEmpty(phoneNumber)},
              {QStringLiteral("type"), QStringLiteral("0")}},
             context, std::move(block));
}

void RQAccountRequest::requestUpLoadEmail(const QString &email, const QObject *context, DataBlock block)
{
    postData(QStringLiteral("updateEmailApp"),
             {{QStringLiteral("email"), orEmpty(email)}, {QStringLiteral("type"), QStringLiteral("1")}}, context,
             std::move(block));
}

void RQAccountRequest::requestUpLoadIdCard(const QString &idCard, const QObject *context, DataBlock block)
{
    postData(QStringLiteral("updateIdCardApp"),
             {{QStringLiteral("empIdCardNo"), orEmpty(idCard)}, {QStringLiteral("type"), QStringLiteral("2")}}, context,
             std::move(block));
}

void RQAccountRequest::requestUpdateUserInfo(const QString &firstName, const QString &secondName,
                                             const QString &nationality, const QString &nationalityKey,
                                             const QString &birthday, const QString &gender, const QObject *context,
                                             DataBlock block)
{
    // Every key goes out, empty where the caller has no value: the server keeps what a request
    // leaves empty. A gender cannot be left empty, so a request that changes something else (an
    // English name, the nationality) carries the user's own, not a made-up "M" that would turn a
    // woman's record into a man's; "M" only when the record holds none.
    const auto serverGender = [](const QString &text) {
        return text == QStringLiteral("女") || text == QStringLiteral("F") ? QStringLiteral("F") : QStringLiteral("M");
    };
    QString sentGender = gender;
    if (sentGender.isEmpty()) {
        if (const auto user = UserInfo::userInfo())
            sentGender = user->gender;
    }
    const QVariantMap form = {{QStringLiteral("firstName"), orEmpty(firstName)},
                              {QStringLiteral("secondName"), orEmpty(secondName)},
                              {QStringLiteral("nationality"), orEmpty(nationality)},
                              {QStringLiteral("nationalityKey"), orEmpty(nationalityKey)},
                              {QStringLiteral("birthday"), orEmpty(birthday)},
                              {QStringLiteral("gender"), serverGender(sentGender)}};
    postData(QStringLiteral("updateUserInfoApp"), form, context, std::move(block));
}

void RQAccountRequest::requestUpLoadHeadImageFileCode(const QString &fileCode, const QString &fileSize,
                                                      const QObject *context, ReplyBlock block)
{
    QVariantMap form;
    insertUnlessNull(form, QStringLiteral("fileCode"), fileCode);
    insertUnlessNull(form, QStringLiteral("fileSize"), fileSize);
    form.insert(QStringLiteral("busType"), QStringLiteral("002"));
    if (const auto user = UserInfo::userInfo())
        insertUnlessNull(form, QStringLiteral("busId"), user->ID);
    form.insert(QStringLiteral("name"), QString::number(RQClock::timeIntervalSince1970(), 'f', 6));
    postReply(QStringLiteral("saveAttachmentInfoApp"), form, context, std::move(block));
}

void RQAccountRequest::resetOldPassword(const QString &oldPassword, const QString &newPassword,
                                        const QObject *context, ReplyBlock block)
{
    postReply(QStringLiteral("changePasswordApp"),
              {{QStringLiteral("oldPwd"), orEmpty(oldPassword)}, {QStringLiteral("newPwd"), orEmpty(newPassword)}},
              context, std::move(block));
}

void RQAccountRequest::sendReSetPasswordMail(const QString &email, const QString &userAccount,
                                             const QString &validateCode, const QObject *context, ReplyBlock block)
{
    QVariantMap form;
    insertUnlessNull(form, QStringLiteral("email"), email);
    insertUnlessNull(form, QStringLiteral("username"), userAccount);
    insertUnlessNull(form, QStringLiteral("email_code"), validateCode);
    postReply(QStringLiteral("resetPassWordByEmailApp"), form, context, std::move(block));
}

void RQAccountRequest::getImageCodeUrlWithUserName(const QString &userName, const QObject *context, DataBlock block)
{
    const QString imecode = QStringLiteral("%1&%2").arg(DeviceManager::share()->deviceUUID(),
                                                        QString::number(RQClock::timeIntervalSince1970(), 'f', 6));
    postData(QStringLiteral("getCheckcodeApp"),
             {{QStringLiteral("imecode"), imecode}, {QStringLiteral("username"), orEmpty(userName)}}, context,
             std::move(block));
}

void RQAccountRequest::requestSmsWithPhoneNumber(const QString &phoneNumber, const QString &loginName,
                                                 const QObject *context, DataBlock block)
{
    postData(QStringLiteral("getPhoneCodeApp"),
             {{QStringLiteral("username"), orEmpty(loginName)}, {QStringLiteral("phone"), orEmpty(phoneNumber)}},
             context, std::move(block));
}

void RQAccountRequest::requestPhoneCodeWithPhoneNumber(const QString &phoneNumber, const QObject *context,
                                                       DataBlock block)
{
    postData(QStringLiteral("sendPhoneCodeApp"), {{QStringLiteral("phone"), orEmpty(phoneNumber)}}, context,
             std::move(block));
}

void RQAccountRequest::requestCheckPhoneCode(const QString &phoneCode, const QString &phoneNumber,
                                             const QString &loginName, const QObject *context, DataBlock block)
{
    postData(QStringLiteral("checkPswByPhoneApp"),
             {{QStringLiteral("username"), orEmpty(loginName)},
              {QStringLiteral("phone"), orEmpty(phoneNumber)},
              {QStringLiteral("phone_code"), orEmpty(phoneCode)}},
             context, std::move(block));
}

void RQAccountRequest::requestSmsResetPassword(const QString &password, const QString &phoneNumber,
                                               const QString &loginName, const QString &phoneCode,
                                               const QObject *context, DataBlock block)
{
    postData(QStringLiteral("resetPassWordByPhoneApp"),
             {{QStringLiteral("password"), orEmpty(password)},
              {QStringLiteral("username"), orEmpty(loginName)},
              {QStringLiteral("phone"), orEmpty(phoneNumber)},
              {QStringLiteral("phone_code"), orEmpty(phoneCode)}},
             context, std::move(block));
}

void RQAccountRequest::requestFeedBackWithPhoneNumber(const QString &phoneNumber, const QString &email,
                                                      const QString &content, const QObject *context,
                                                      ResultBlock block)
{
    QVariantMap form;
    insertUnlessNull(form, QStringLiteral("phone"), phoneNumber);
    insertUnlessNull(form, QStringLiteral("content"), content);
    insertUnlessNull(form, QStringLiteral("email"), email);
    if (const auto user = UserInfo::userInfo())
        insertUnlessNull(form, QStringLiteral("personnelName"), user->name);
    form.insert(QStringLiteral("contentType"), QStringLiteral("0"));
    RQHTTPManager::postURL(QStringLiteral("doFeedbackApp"), form, context,
                           [block](bool success, const ResponseData &, const RQError &error) {
                               if (block)
                                   block(success, error);
                           });
}

void RQAccountRequest::requestEnterpriseBusinessCard(const QObject *context, DataBlock block)
{
    postData(QStringLiteral("corpInfoApp"), {}, context, std::move(block));
}
