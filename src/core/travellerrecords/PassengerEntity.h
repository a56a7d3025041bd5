#pragma once

#include "BaseEntity.h"
#include "RQCertificateEntity.h"
#include "RQError.h"

#include <functional>
#include <optional>

// A person the user books or acts for: passenger, guest, rider, delegate, signer. Replies of
// different actions name the same datum under different keys; each key is kept as its own
// field and the readers below merge them.
class PassengerEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString corpid MEMBER corpid)
    Q_PROPERTY(QString corpname MEMBER corpname)
    Q_PROPERTY(QString deptname MEMBER deptname)
    Q_PROPERTY(QString deptid MEMBER deptid)
    Q_PROPERTY(QString empid MEMBER empid)
    Q_PROPERTY(QString idtype MEMBER idtype)
    Q_PROPERTY(QString loginname MEMBER loginname)
    Q_PROPERTY(QString no MEMBER no)
    Q_PROPERTY(QString rankname MEMBER rankname)
    Q_PROPERTY(QString rank MEMBER rank)
    Q_PROPERTY(QString postname MEMBER postname)
    Q_PROPERTY(QString postid MEMBER postid)
    Q_PROPERTY(QString chineseName MEMBER chineseName)
    Q_PROPERTY(QString familyName MEMBER familyName)
    Q_PROPERTY(QString englishName MEMBER englishName)
    Q_PROPERTY(QString nationality MEMBER nationality)
    Q_PROPERTY(QString nationalityKey MEMBER nationalityKey)
    Q_PROPERTY(QString gender MEMBER gender)
    Q_PROPERTY(QString birthday MEMBER birthday)
    Q_PROPERTY(RQCertificateEntity certificateEntity MEMBER certificateEntity)
    Q_PROPERTY(QString accountId MEMBER accountId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString post_name MEMBER post_name)
    Q_PROPERTY(QString dept_name MEMBER dept_name)
    Q_PROPERTY(QString org_name MEMBER org_name)
    Q_PROPERTY(QString contacttype READ contacttypeValue WRITE setContacttype)
    Q_PROPERTY(QString secretPassengerID READ secretPassengerIDValue WRITE setSecretPassengerID)
    Q_PROPERTY(QString personname MEMBER personname)
    Q_PROPERTY(QString passengername MEMBER passengername)
    Q_PROPERTY(QString idcard READ idcardValue WRITE setIdcard)
    Q_PROPERTY(QString idnumber READ idnumberValue WRITE setIdnumber)
    Q_PROPERTY(QString personloginname READ personloginnameValue WRITE setPersonloginname)
    Q_PROPERTY(QString phonenumber MEMBER phonenumber)
    Q_PROPERTY(QString phoneNumber MEMBER phoneNumber)
    TVX_RECORD(PassengerEntity)
public:
    QString ID;
    QString corpid;
    QString corpname;
    QString deptname;
    QString deptid;
    QString empid;
    QString idtype; // document type of the ID number; "0" is the identity card
    QString loginname; // absent for a traveller from outside the company
    QString no;
    QString rankname;
    QString rank;
    QString postname;
    QString postid;
    QString chineseName;
    QString familyName;
    QString englishName;
    QString nationality;
    QString nationalityKey;
    QString gender; // "F" or "M"
    QString birthday;
    RQCertificateEntity certificateEntity; // the document chosen for this trip
    QString accountId;
    QString name;
    QString post_name;
    QString dept_name;
    QString org_name;
    QString personname;
    QString passengername;
    QString phonenumber;
    QString phoneNumber;

    // `idcard` when it is non-empty, else `idnumber`.
    QString passengerID() const;
    // Stores the number under both ID keys.
    void setPassengerID(const QString &value);
    QString idcardValue() const { return passengerID(); }
    QString idnumberValue() const { return passengerID(); }
    void setIdcard(const QString &value) { m_idcard = value; }
    void setIdnumber(const QString &value) { m_idnumber = value; }

    // The first non-empty of `passengername`, `personname`, `chineseName`.
    QString passengerName() const;
    // Stores the name under `passengername` and `personname`.
    void setPassengerName(const QString &value);

    // `phonenumber` when it is non-empty, else `phoneNumber`.
    QString mobilenumber() const;
    void setMobileNumber(const QString &value);

    QString personloginnameValue() const { return loginname; }
    void setPersonloginname(const QString &value) { m_personloginname = value; }

    // The stored contact type, "ADULT" while unset.
    QString contacttypeValue() const;
    void setContacttype(const QString &value) { m_contacttype = value; }

    // The ID number for display: shown in full for a traveller from outside the company,
    // otherwise masked and cached for the number it was made from, so a changed number is
    // never shown with the mask of the old one.
    QString secretPassengerIDValue() const;
    void setSecretPassengerID(const QString &value)
    {
        m_secretPassengerID = value;
        m_secretPassengerIDSource = passengerID();
    }

    // A traveller without a login name comes from outside the company.
    bool isCompanyOutPassenger() const { return loginname.isNull(); }

    // The signed-in user's own record: the user's identity-card number is this traveller's ID
    // number (an absent one on either side reads as the empty text).
    bool isMySelfPassengerEntity() const;
    // The user record sits above the travellers; it installs where the user's number is read.
    static void setSignedInIdCardNoProvider(std::function<QString()> provider);

    // "name [ login - department - post ]", "无" for each absent part.
    QString descriptionUI() const;
    // The same line with the employee id first.
    QString descriptionJiaQian() const;

    // None when the traveller may ride a train, else an error naming the first missing item.
    std::optional<RQError> isValidTrainPassenger() const;
    // The same for an international flight.
    std::optional<RQError> isValidChinaOutPassenger() const;

private:
    // Twin keys and stored values, read only through the readers above.
    QString m_idcard;
    QString m_idnumber;
    QString m_personloginname; // stored as sent, never read back
    QString m_contacttype;
    mutable QString m_secretPassengerID; // cache of the masked ID number
    mutable QString m_secretPassengerIDSource; // the number the cached mask was made from
};
