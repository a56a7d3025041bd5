#pragma once

#include "DemoDesk.h"

#include <QHash>
#include <QString>

class DemoAccountBook;

// The signed-in employee's own profile: the English names, nationality, birthday and gender,
// the mobile number (after an SMS code), the e-mail address, the ID-card number, the photo
// linked from the storage, feedback and the corporation's invoicing card. Every change is
// written into the account book, so the next login hands the new record out.
class DemoProfileDesk : public DemoDesk
{
public:
    // The SMS code "sendPhoneCodeApp" pretends to send.
    static inline const QString PhoneCode = QStringLiteral("246810");
    static inline const QString CorpInfoFixture = QStringLiteral("profile/corp-info-demo.json");

    bool handles(const QString &action) const override;
    // Of the attachments, only the profile photo (busType "002"); the bill desk keeps the rest.
    bool takes(const QString &action, const DemoHttpRequest &request) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override;

    // Feedback received since the start, newest last (tests read it).
    const QList<QJsonObject> &feedback() const { return m_feedback; }

private:
    QJsonObject updateUserInfo(const DemoDeskCall &call);
    QJsonObject sendPhoneCode(const DemoDeskCall &call);
    QJsonObject updateMobilePhone(const DemoDeskCall &call);
    QJsonObject updateEmail(const DemoDeskCall &call);
    QJsonObject updateIdCard(const DemoDeskCall &call);
    QJsonObject saveAttachmentInfo(const DemoDeskCall &call);
    QJsonObject doFeedback(const DemoDeskCall &call);
    QJsonObject corpInfo(const DemoDeskCall &call);
    QJsonObject update(const DemoDeskCall &call, const QJsonObject &fields, const QString &message);

    DemoAccountBook *m_book = nullptr;      // the book last edited, put back on reset
    QHash<QString, QString> m_codeSentTo;   // login name -> the number a code went to
    QList<QJsonObject> m_feedback;
};
