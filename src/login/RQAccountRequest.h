#pragma once

#include "LoginVIPInf.h"
#include "RQError.h"
#include "ResponseData.h"

#include <QObject>
#include <QString>
#include <QJsonValue>
#include <functional>

// The login and profile actions of the server. Each posts its form through the request road
// and hands the outcome to the block on the GUI thread; the screens check their inputs first.
// The error's domain is the text to show (the server's message also on success).
class RQAccountRequest
{
public:
    using ReplyBlock = std::function<void(bool success, const ResponseData &response, const RQError &error)>;
    using DataBlock = std::function<void(bool success, const QJsonValue &rspData, const RQError &error)>;
    using ResultBlock = std::function<void(bool success, const RQError &error)>;

    // "unionLoginApp" with the record's name and RSA password, and the corporation when given.
    // "sign" is the RSA form of the password being sent, never a previously stored one.
    // After a success the operation log records the login.
    static void requestLoginWithLoginVIPInfo(const LoginVIPInf &record, const QString &cropId,
                                             const QObject *context, ReplyBlock block);
    static void requestUpLoadPhoneNumber(const QString &phoneNumber, const QString &phoneCode,
                                         const QObject *context, DataBlock block);
    static void requestUpLoadEmail(const QString &email, const QObject *context, DataBlock block);
    static void requestUpLoadIdCard(const QString &idCard, const QObject *context, DataBlock block);
    // "updateUserInfoApp": every key, empty where there is no value (the server keeps those); the
    // gender as "F" or "M", the signed-in user's own when none is given.
    static void requestUpdateUserInfo(const QString &firstName, const QString &secondName, const QString &nationality,
                                      const QString &nationalityKey, const QString &birthday, const QString &gender,
                                      const QObject *context, DataBlock block);
    static void requestUpLoadHeadImageFileCode(const QString &fileCode, const QString &fileSize,
                                               const QObject *context, ReplyBlock block);
    static void resetOldPassword(const QString &oldPassword, const QString &newPassword, const QObject *context,
                                 ReplyBlock block);
    static void sendReSetPasswordMail(const QString &email, const QString &userAccount, const QString &validateCode,
                                      const QObject *context, ReplyBlock block);
    static void getImageCodeUrlWithUserName(const QString &userName, const QObject *context, DataBlock block);
    static void requestSmsWithPhoneNumber(const QString &phoneNumber, const QString &loginName,
                                          const QObject *context, DataBlock block);
    static void requestPhoneCodeWithPhoneNumber(const QString &phoneNumber, const QObject *context, DataBlock block);
    static void requestCheckPhoneCode(const QString &phoneCode, const QString &phoneNumber, const QString &loginName,
                                      const QObject *context, DataBlock block);
    static void requestSmsResetPassword(const QString &password, const QString &phoneNumber, const QString &loginName,
                                        const QString &phoneCode, const QObject *context, DataBlock block);
    static void requestFeedBackWithPhoneNumber(const QString &phoneNumber, const QString &email, const QString &content,
                                               const QObject *context, ResultBlock block);
    static void requestEnterpriseBusinessCard(const QObject *context, DataBlock block);
};
