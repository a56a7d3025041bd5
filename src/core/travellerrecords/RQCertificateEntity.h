#pragma once

#include "BaseEntity.h"

// One identity document of a person (passport, travel permit, resident card). Some replies
// send the issuing place under "issueate"/"issueateName" instead of
// "nationalityKey"/"nationality"; the readers fall back to them.
class RQCertificateEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString interContactId MEMBER interContactId)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString idNumber MEMBER idNumber)
    Q_PROPERTY(QString validityDate MEMBER validityDate)
    Q_PROPERTY(QString nationality READ nationalityValue WRITE setNationality)
    Q_PROPERTY(QString nationalityKey READ nationalityKeyValue WRITE setNationalityKey)
    Q_PROPERTY(QString issueate MEMBER m_issueate WRITE setIssueate)
    Q_PROPERTY(QString issueateName MEMBER m_issueateName WRITE setIssueateName)
    TVX_RECORD(RQCertificateEntity)
public:
    QString ID;
    QString interContactId; // owning international contact; empty for the user's own documents
    QString type;           // "1" to "6"
    QString idNumber;
    QString validityDate;   // "yyyy-MM-dd"

    // `nationality`, or `issueateName` when it is absent or empty.
    QString nationalityValue() const;
    // `nationalityKey`, or `issueate` when it is absent or empty.
    QString nationalityKeyValue() const;
    void setNationality(const QString &value) { m_nationality = value; }
    void setNationalityKey(const QString &value) { m_nationalityKey = value; }
    void setIssueate(const QString &value) { m_issueate = value; }
    void setIssueateName(const QString &value) { m_issueateName = value; }

    // Display name of the document type; empty for an unknown type.
    QString typeName() const;
    // Code of the document type for the traveller identity check.
    QString passengeridtypecode() const;
    // The number masked for display to others.
    QString secretIdNumber() const;

    // The masking shared by documents and travellers: 18 characters keep their first 6 and
    // last 2; longer than 3 characters keep only their last 3; shorter ones stay as they are.
    static QString maskedIdentityNumber(const QString &number);

private:
    // As sent; read only through the readers above.
    QString m_nationality;
    QString m_nationalityKey;
    QString m_issueate;
    QString m_issueateName;
};
