#pragma once

#include "BaseCopyCodingEntity.h"
#include "DepartmentInfo.h"
#include "LoginVIPInf.h"
#include "MachineEntity.h"
#include "PassengerEntity.h"
#include "RQCertificateEntity.h"
#include "ResponseData.h"
#include "UserCorpEntity.h"
#include "UserPermission.h"
#include "UserRole.h"
#include "ZqSwipePasswordData.h"

#include <QImage>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// The signed-in user: employee, corporation and department in use, session token, roles,
// identity and contact data, booking permissions. It arrives in the login reply, is stored in
// the user defaults encrypted with the record cipher, and is cached for the process so that
// every request and screen reads it without touching storage.
//
// Records are values: userInfo() hands out a copy of the cached record. A change becomes the
// signed-in record once it is saved (save() also refreshes the cache).
class UserInfo : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "ID:id")
    Q_PROPERTY(QString currentDepatementId MEMBER currentDepatementId)
    Q_PROPERTY(QString currentDepatementName MEMBER currentDepatementName)
    Q_PROPERTY(DepartmentInfo defaultDepartmentInfo MEMBER defaultDepartmentInfo)
    Q_PROPERTY(QString accesstoken MEMBER accesstoken)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString employeeId MEMBER employeeId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString corpid MEMBER corpid)
    Q_PROPERTY(QString corpname MEMBER corpname)
    Q_PROPERTY(QString no MEMBER no)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString gender MEMBER gender)
    Q_PROPERTY(QString birthday MEMBER birthday)
    Q_PROPERTY(QString rank MEMBER rank)
    Q_PROPERTY(QString empIdCardNo MEMBER empIdCardNo)
    Q_PROPERTY(QString empMobileNo MEMBER empMobileNo)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString sts MEMBER sts)
    Q_PROPERTY(QString displayName MEMBER displayName)
    Q_PROPERTY(QString loginname READ loginnameValue WRITE setLoginname)
    Q_PROPERTY(QString postid MEMBER postid)
    Q_PROPERTY(bool isSysManager MEMBER isSysManager)
    Q_PROPERTY(QString seessionId MEMBER seessionId)
    Q_PROPERTY(QString lastLoginIp MEMBER lastLoginIp)
    Q_PROPERTY(bool isLoginout MEMBER isLoginout)
    Q_PROPERTY(qint64 logincount MEMBER logincount)
    Q_PROPERTY(QString depatementId MEMBER depatementId)
    Q_PROPERTY(QString depatementName MEMBER depatementName)
    Q_PROPERTY(QString orgName MEMBER orgName)
    Q_PROPERTY(QString orgId MEMBER orgId)
    Q_PROPERTY(QString imgUrl MEMBER imgUrl)
    Q_PROPERTY(MachineEntity machineInfo MEMBER machineInfo)
    Q_PROPERTY(QStringList userRoles MEMBER userRoles)
    Q_PROPERTY(QList<UserRole> userExcludeRoles MEMBER userExcludeRoles)
    Q_PROPERTY(QList<DepartmentInfo> userDepatement MEMBER userDepatement)
    Q_PROPERTY(QStringList reportRight MEMBER reportRight)
    Q_PROPERTY(QString logoURL MEMBER logoURL)
    Q_PROPERTY(QList<UserCorpEntity> corpInfo MEMBER corpInfo)
    Q_PROPERTY(QList<RQCertificateEntity> certificates MEMBER certificates)
    Q_PROPERTY(QString firstName MEMBER firstName)
    Q_PROPERTY(QString secondName MEMBER secondName)
    Q_PROPERTY(QString nationalityKey MEMBER nationalityKey)
    Q_PROPERTY(QString nationality MEMBER nationality)
    Q_PROPERTY(QString synSource MEMBER synSource)
    Q_PROPERTY(QVariantMap bankInfo MEMBER bankInfo)
    Q_PROPERTY(QString dvtcitycodeversion MEMBER dvtcitycodeversion)
    Q_PROPERTY(QString pushflag MEMBER pushflag)
    Q_PROPERTY(UserPermission permissiondata MEMBER permissiondata)
    Q_PROPERTY(QString chatUsername MEMBER chatUsername)
    Q_PROPERTY(QString appFontName MEMBER appFontName)
    TVX_RECORD(UserInfo)
public:
    // User-defaults key of the stored record.
    static const QString kUserInfoKey; // "com.torvex.userInfoKey"

    QString currentDepatementId;   // a department the login reply names as current
    QString currentDepatementName;
    DepartmentInfo defaultDepartmentInfo;
    QString accesstoken;           // session token sent with every request
    QString ID;
    QString employeeId;
    QString name;
    QString corpid;                // corporation in use
    QString corpname;
    QString no;
    QString username;
    QString gender;
    QString birthday;
    QString rank;                  // rank code in the department in use
    QString empIdCardNo;
    QString empMobileNo;
    QString email;
    QString type;
    QString sts;
    QString displayName;
    QString postid;
    bool isSysManager = false;
    QString seessionId;
    QString lastLoginIp;
    bool isLoginout = false;
    qint64 logincount = 0;
    QString depatementId;          // department in use, sent with every request
    QString depatementName;
    QString orgName;
    QString orgId;
    QString imgUrl;
    MachineEntity machineInfo;
    QStringList userRoles;
    QList<UserRole> userExcludeRoles;
    QList<DepartmentInfo> userDepatement;
    QStringList reportRight;
    QString logoURL;
    QList<UserCorpEntity> corpInfo;
    QList<RQCertificateEntity> certificates;
    QString firstName;             // family name in Latin letters
    QString secondName;            // given name in Latin letters
    QString nationalityKey;
    QString nationality;
    QString synSource;
    QVariantMap bankInfo;
    QString dvtcitycodeversion;
    QString pushflag;
    UserPermission permissiondata;
    QString chatUsername;          // "Torvex_" + employeeId, set whenever the record is cached
    QString appFontName;
    QImage phoneImageUI;           // the photo once loaded on the device; never stored

    // ---- the signed-in user

    // The signed-in record: the cached one, else the stored one (then cached); none when
    // nobody is signed in or the stored form cannot be read.
    static std::optional<UserInfo> userInfo();
    static std::optional<UserInfo> myUserInfo() { return userInfo(); }
    static std::optional<LoginVIPInf> loginVIPInfo() { return LoginVIPInf::share(); }
    static ZqSwipePasswordData swipePasswordData() { return ZqSwipePasswordData::share(); }
    // Both the user record and the credentials exist.
    static bool isLogin();
    // `ID` of the signed-in record; null when nobody is signed in.
    static QString signedInUserID();
    // Who is signed in, as one text (record id, employee id, login name, corporation); empty when nobody
    // is. A reply that arrives after a change of user is dropped by comparing these.
    static QString signedInOwner();
    static bool stillSignedInAs(const QString &owner);
    // Login name of the stored credentials.
    static QString accountUserName();
    // Signs the stored data out: the stored record and its cache go, the lock record's failure
    // count is cleared, and the credentials are forgotten (kept in the keychain while
    // remember-password is on).
    static void deleteUserInfo();
    // A record built from a login reply: rspData "userInfo", else the envelope's userInfo;
    // none when neither is an object.
    static std::optional<UserInfo> userInfoWithJsonResponseData(const ResponseData &response);
    // Encrypts the dictionary and stores it under kUserInfoKey (empty data when encryption
    // gives nothing); false when the user defaults could not be written.
    static bool saveUserInfoWithJsonDictonary(const QJsonObject &dictionary);
    static bool isMultiDepartment();
    static QString chatUsernameWithEmployeeId(const QString &employeeId);
    static QString employeeIdWithChatUsername(const QString &chatUsername);
    // The text without "Torvex_" equals the signed-in employee id, ignoring case.
    static bool isEqualCaseInsensitiveWithEmloyeeId(const QString &text);

    // Puts a record into the cache (setting its chatUsername) and answers the cached copy;
    // none empties the cache.
    static std::optional<UserInfo> _updateUserInfo(const std::optional<UserInfo> &record);

    // Called at the end of every save with the saved record; the booking layer re-derives
    // its default booking page here. An empty function removes it.
    using SavedHandler = std::function<void(const UserInfo &)>;
    static void setSavedHandler(SavedHandler handler);

    // ---- this record

    // saveUserInfoAndLoginVIPInf without credentials.
    bool save() const;
    // Stores the credentials when given, stores and caches this record, clears the lock
    // record's failure count and reloads the lock record of the login name now signed in.
    bool saveUserInfoAndLoginVIPInf(const std::optional<LoginVIPInf> &credentials) const;

    // `username` when it is set, else the login name of the stored credentials.
    QString loginnameValue() const;
    void setLoginname(const QString &value) { m_loginname = value; }

    void updateCorpid(const QString &newCorpid, const QString &newCorpname);
    // Takes another record's departments (when it has any) and its corporation, department,
    // post and rank in use, absent values included.
    void updateInUseDepartmentWithUserInfo(const UserInfo &other);
    // Takes the department's corporation, department, post and rank; absent values change nothing.
    void updateInUseDepartmentWithDepartmentInfo(const DepartmentInfo &department);
    // The department in use as a department record. Its base is the signed-in record when that
    // is this same employee, else this record.
    DepartmentInfo inUseDepartmentInfo() const;
    void updateDefaultDepartmentInfo(const DepartmentInfo &department) { defaultDepartmentInfo = department; }
    // The signed-in user (this record when nobody is signed in) as a traveller.
    PassengerEntity convertToPassengerEntity() const;

    // Same non-empty employee id.
    bool isSameEmployee(const UserInfo &other) const;

private:
    // As the server sent it; never answered: loginnameValue() is what every reader gets.
    QString m_loginname;
};
