#include "UserInfo.h"

#include "AESDESCrypt.h"
#include "UserDefaultsFile.h"
#include "_UserPrivateInfo.h"

#include <QMutex>
#include <QSettings>
#include <QtDebug>
#include <atomic>

TVX_REGISTER_RECORD(UserInfo)

const QString UserInfo::kUserInfoKey = QStringLiteral("com.torvex.userInfoKey");

namespace {

const QString kChatPrefix = QStringLiteral("Torvex_");

QMutex handlerMutex;
UserInfo::SavedHandler savedHandler;

std::optional<UserInfo> readStoredUserInfo()
{
    const QVariant stored = UserDefaultsFile::open()->value(UserInfo::kUserInfoKey);
    if (!stored.isValid())
        return std::nullopt;
    const QVariant dictionary = AESDESCrypt::decryptWithJsonChiperData(stored);
    if (dictionary.typeId() != QMetaType::QVariantMap) {
        // Read as nobody signed in, but not in silence: the stored record is damaged.
        static std::atomic_bool warned{false};
        if (!warned.exchange(true))
            qWarning("UserInfo: the stored user record cannot be read; starting signed out");
        return std::nullopt;
    }
    UserInfo record;
    record.mapJsonDictionary(QJsonObject::fromVariantMap(dictionary.toMap()));
    return record;
}

} // namespace

// ---- the signed-in user

std::optional<UserInfo> UserInfo::userInfo()
{
    if (const std::shared_ptr<const UserInfo> cached = _UserPrivateInfo::share()->cacheUserInfo())
        return *cached;
    return _updateUserInfo(readStoredUserInfo());
}

std::optional<UserInfo> UserInfo::_updateUserInfo(const std::optional<UserInfo> &record)
{
    if (!record) {
        _UserPrivateInfo::_updateUserInfo(nullptr);
        return std::nullopt;
    }
    auto cached = std::make_shared<UserInfo>(*record);
    cached->chatUsername = chatUsernameWithEmployeeId(cached->employeeId);
    _UserPrivateInfo::_updateUserInfo(cached);
    return *cached;
}

bool UserInfo::isLogin()
{
    return userInfo().has_value() && loginVIPInfo().has_value();
}

QString UserInfo::signedInUserID()
{
    const std::optional<UserInfo> user = userInfo();
    return user ? user->ID : QString();
}

QString UserInfo::signedInOwner()
{
    if (!isLogin())
        return QString();
    const std::optional<UserInfo> user = userInfo();
    if (!user)
        return QString();
    return user->ID + QLatin1Char('\n') + user->employeeId + QLatin1Char('\n') + user->loginnameValue() + QLatin1Char('\n') + user->corpid;
}

bool UserInfo::stillSignedInAs(const QString &owner)
{
    return !owner.isEmpty() && signedInOwner() == owner;
}

QString UserInfo::accountUserName()
{
    const std::optional<LoginVIPInf> credentials = loginVIPInfo();
    return credentials ? credentials->username : QString();
}

void UserInfo::deleteUserInfo()
{
    {
        const auto settings = UserDefaultsFile::open();
        settings->remove(kUserInfoKey);
        UserDefaultsFile::save(*settings);
    }
    _updateUserInfo(std::nullopt);
    ZqSwipePasswordData::resetPasswordFailedCounter();
    LoginVIPInf::deleteLoginVIPInf();
}

std::optional<UserInfo> UserInfo::userInfoWithJsonResponseData(const ResponseData &response)
{
    QJsonObject dictionary;
    const QJsonValue inData = response.rspData.isObject()
                                  ? response.rspData.toObject().value(QStringLiteral("userInfo"))
                                  : QJsonValue(QJsonValue::Undefined);
    if (inData.isObject())
        dictionary = inData.toObject();
    else if (!response.userInfo.isEmpty())
        dictionary = response.userInfo;
    else
        return std::nullopt;

    UserInfo record;
    record.mapJsonDictionary(dictionary);
    record.defaultDepartmentInfo = record.inUseDepartmentInfo();

    DepartmentInfo current;
    current.companyname = record.corpname;
    current.companyid = record.corpid;
    current.setDeptid(record.currentDepatementId);
    current.setDeptcode(record.currentDepatementId);
    current.setDeptname(record.currentDepatementName);
    record.updateInUseDepartmentWithDepartmentInfo(current);
    return record;
}

bool UserInfo::saveUserInfoWithJsonDictonary(const QJsonObject &dictionary)
{
    QByteArray data = AESDESCrypt::encryptWithJsonDictionary(dictionary);
    if (data.isNull())
        data = QByteArray("");
    const auto settings = UserDefaultsFile::open();
    settings->setValue(kUserInfoKey, data);
    const bool saved = UserDefaultsFile::save(*settings);
    // The record carries the access token: the file stays owner-only, also one found wider.
    UserDefaultsFile::restrictPermissions();
    return saved;
}

bool UserInfo::isMultiDepartment()
{
    const std::optional<UserInfo> user = userInfo();
    return user && user->userDepatement.size() > 1;
}

QString UserInfo::chatUsernameWithEmployeeId(const QString &employeeId)
{
    return kChatPrefix + employeeId;
}

QString UserInfo::employeeIdWithChatUsername(const QString &chatUsername)
{
    return QString(chatUsername).remove(kChatPrefix);
}

bool UserInfo::isEqualCaseInsensitiveWithEmloyeeId(const QString &text)
{
    if (text.isEmpty())
        return false;
    const std::optional<UserInfo> user = userInfo();
    if (!user || user->employeeId.isEmpty())
        return false;
    return employeeIdWithChatUsername(text).toLower() == user->employeeId.toLower();
}

void UserInfo::setSavedHandler(SavedHandler handler)
{
    QMutexLocker locker(&handlerMutex);
    savedHandler = std::move(handler);
}

// ---- this record

bool UserInfo::save() const
{
    return saveUserInfoAndLoginVIPInf(std::nullopt);
}

bool UserInfo::saveUserInfoAndLoginVIPInf(const std::optional<LoginVIPInf> &credentials) const
{
    bool stored = true;
    if (credentials) {
        LoginVIPInf signingIn = *credentials;
        stored = signingIn.save();
        // The cached lock record may still be the previous login name's; the failure count
        // below must be cleared on the record of the name now signing in.
        ZqSwipePasswordData::_updateSwipePasswordData(std::nullopt);
    }
    stored = saveUserInfoWithJsonDictonary(jsonDictionary()) && stored;
    const std::optional<UserInfo> cached = _updateUserInfo(*this);

    ZqSwipePasswordData::resetPasswordFailedCounter();
    ZqSwipePasswordData::_updateSwipePasswordData(ZqSwipePasswordData::readSwipePasswordData());

    SavedHandler handler;
    {
        QMutexLocker locker(&handlerMutex);
        handler = savedHandler;
    }
    if (handler)
        handler(*cached);
    return stored;
}

QString UserInfo::loginnameValue() const
{
    return username.isNull() ? accountUserName() : username;
}

void UserInfo::updateCorpid(const QString &newCorpid, const QString &newCorpname)
{
    corpid = newCorpid;
    corpname = newCorpname;
}

void UserInfo::updateInUseDepartmentWithUserInfo(const UserInfo &other)
{
    if (!other.userDepatement.isEmpty())
        userDepatement = other.userDepatement;
    corpid = other.corpid;
    corpname = other.corpname;
    depatementId = other.depatementId;
    depatementName = other.depatementName;
    postid = other.postid;
    rank = other.rank;
}

void UserInfo::updateInUseDepartmentWithDepartmentInfo(const DepartmentInfo &department)
{
    auto take = [](QString &field, const QString &value) {
        if (!value.isNull())
            field = value;
    };
    take(corpid, department.companyid);
    take(corpname, department.companyname);
    take(depatementId, department.deptidValue());
    take(depatementName, department.deptnameValue());
    take(postid, department.postid);
    take(rank, department.rankid);
}

bool UserInfo::isSameEmployee(const UserInfo &other) const
{
    return !employeeId.isEmpty() && employeeId == other.employeeId;
}

DepartmentInfo UserInfo::inUseDepartmentInfo() const
{
    // A stored record of someone else (another account signed in before) must not lend this
    // user its department.
    const std::optional<UserInfo> signedIn = userInfo();
    const UserInfo &source = signedIn && signedIn->isSameEmployee(*this) ? *signedIn : *this;

    DepartmentInfo department = source.safeConvertToClass<DepartmentInfo>();
    department.companyname = source.corpname;
    department.companyid = source.corpid;
    department.setDeptid(source.depatementId);
    department.setDeptcode(source.depatementId);
    department.setDeptname(source.depatementName);
    return department;
}

PassengerEntity UserInfo::convertToPassengerEntity() const
{
    const std::optional<UserInfo> signedIn = userInfo();
    const UserInfo &source = signedIn ? *signedIn : *this;

    PassengerEntity traveller;
    traveller.corpid = source.corpid;
    traveller.corpname = source.corpname;
    traveller.deptname = source.depatementName;
    traveller.empid = source.employeeId;
    traveller.setPassengerID(source.empIdCardNo);
    traveller.idtype = QStringLiteral("0");
    traveller.no = source.no;
    traveller.setPassengerName(source.name);
    traveller.setMobileNumber(source.empMobileNo);
    traveller.loginname = source.loginnameValue();
    traveller.nationality = source.nationality;
    traveller.nationalityKey = source.nationalityKey;
    traveller.familyName = source.firstName;
    traveller.englishName = source.secondName;
    traveller.birthday = source.birthday;
    traveller.gender = source.gender;
    if (!source.certificates.isEmpty())
        traveller.certificateEntity = source.certificates.first();

    const QString inUse = source.depatementId.isNull() ? QStringLiteral("") : source.depatementId;
    QString rankname;
    for (const DepartmentInfo &department : source.userDepatement) {
        if (!department.ID.isNull() && department.ID == inUse) {
            rankname = department.rankname;
            break;
        }
    }
    if (rankname.isEmpty()) {
        for (const DepartmentInfo &department : source.userDepatement) {
            if (department.isDefaultDepartment()) {
                rankname = department.rankname;
                break;
            }
        }
    }
    if (rankname.isEmpty() && !source.userDepatement.isEmpty())
        rankname = source.userDepatement.first().rankname;
    traveller.rankname = rankname;
    return traveller;
}

#include "moc_UserInfo.cpp"
