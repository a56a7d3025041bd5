#include "PassengerEntity.h"

TVX_REGISTER_RECORD(PassengerEntity)

namespace {

std::function<QString()> &signedInIdCardNo()
{
    static std::function<QString()> provider;
    return provider;
}

} // namespace

void PassengerEntity::setSignedInIdCardNoProvider(std::function<QString()> provider)
{
    signedInIdCardNo() = std::move(provider);
}

bool PassengerEntity::isMySelfPassengerEntity() const
{
    const QString own = signedInIdCardNo() ? signedInIdCardNo()() : QString();
    // Compared as texts: null and empty are the same absent number.
    return own.isEmpty() ? passengerID().isEmpty() : own == passengerID();
}

QString PassengerEntity::passengerID() const
{
    return m_idcard.isEmpty() ? m_idnumber : m_idcard;
}

void PassengerEntity::setPassengerID(const QString &value)
{
    m_idnumber = value;
    m_idcard = value;
}

QString PassengerEntity::passengerName() const
{
    if (!passengername.isEmpty())
        return passengername;
    if (!personname.isEmpty())
        return personname;
    return chineseName;
}

void PassengerEntity::setPassengerName(const QString &value)
{
    passengername = value;
    personname = value;
}

QString PassengerEntity::mobilenumber() const
{
    return phonenumber.isEmpty() ? phoneNumber : phonenumber;
}

void PassengerEntity::setMobileNumber(const QString &value)
{
    phonenumber = value;
    phoneNumber = value;
}

QString PassengerEntity::contacttypeValue() const
{
    return m_contacttype.isNull() ? QStringLiteral("ADULT") : m_contacttype;
}

QString PassengerEntity::secretPassengerIDValue() const
{
    if (isCompanyOutPassenger())
        return passengerID();
    const QString number = passengerID();
    if (!m_secretPassengerID.isEmpty() && m_secretPassengerIDSource == number)
        return m_secretPassengerID;
    m_secretPassengerID = RQCertificateEntity::maskedIdentityNumber(number);
    m_secretPassengerIDSource = number;
    return m_secretPassengerID;
}

static QString orNone(const QString &text)
{
    return text.isNull() ? QStringLiteral("无") : text;
}

static QString descriptionLine(const QString &first, const PassengerEntity &passenger)
{
    return QStringLiteral("%1 [ %2 - %3 - %4 ]")
        .arg(orNone(first), orNone(passenger.loginname), orNone(passenger.deptname), orNone(passenger.postname));
}

QString PassengerEntity::descriptionUI() const
{
    return descriptionLine(passengername, *this);
}

QString PassengerEntity::descriptionJiaQian() const
{
    return descriptionLine(empid, *this);
}

std::optional<RQError> PassengerEntity::isValidTrainPassenger() const
{
    if (certificateEntity.idNumber.isEmpty())
        return RQError::errorWithErrorInf(QStringLiteral("证件号码"));
    if (passengerName().isEmpty())
        return RQError::errorWithErrorInf(QStringLiteral("姓名"));
    if (certificateEntity.type.isEmpty())
        return RQError::errorWithErrorInf(QStringLiteral("证件类型"));
    return std::nullopt;
}

std::optional<RQError> PassengerEntity::isValidChinaOutPassenger() const
{
    const std::pair<QString, const char *> checks[] = {
        {certificateEntity.idNumber, "国际证件号码"},
        {passengerName(), "姓名"},
        {mobilenumber(), "手机号码"},
        {certificateEntity.type, "证件类型"},
        {birthday, "生日"},
        {gender, "性别"},
        {certificateEntity.validityDate, "证件有效期"},
        {familyName, "英文姓"},
        {englishName, "英文名"},
        {nationalityKey, "国籍"},
        {certificateEntity.nationalityKeyValue(), "证件签发国"},
    };
    for (const auto &[value, item] : checks) {
        if (value.isEmpty())
            return RQError::errorWithErrorInf(QString::fromUtf8(item));
    }
    return std::nullopt;
}

#include "moc_PassengerEntity.cpp"
