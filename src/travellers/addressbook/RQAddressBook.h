#pragma once

#include "RQContactModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// The address book of this machine: a vCard file of our own, named by the setting
// "AddressBook/vcardFile", else "contacts.vcf" in the application's data folder (the demo run
// ships demo-server/fixtures/people/contacts.vcf). Its access answer is kept in the setting
// "AddressBook/access" as the phone keeps it: not yet asked, restricted, denied or authorised.
class RQAddressBook
{
public:
    enum AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    static inline const QString kFileSettingKey = QStringLiteral("AddressBook/vcardFile");
    static inline const QString kAccessSettingKey = QStringLiteral("AddressBook/access");

    static AuthorizationStatus authorizationStatus();
    static void setAuthorizationStatus(AuthorizationStatus status);
    static QString filePath();
    static void setFilePath(const QString &path);

    // Asks for access: granted when the book can be read, and then stored as authorised; with
    // no readable book nothing is stored, so a later open asks again. The answer is handed to
    // the block, on the calling thread.
    static void requestAccess(const std::function<void(bool granted)> &block);

    // The people of the book in its order (people without numbers too); an unreadable file
    // reads as no one. Safe off the GUI thread.
    static QList<RQContactModel> readPeople(const QString &path);
    // The people of vCard text.
    static QList<RQContactModel> parseVCard(const QString &text);
    // A number with "(", ")", "-", blanks and no-break spaces removed.
    static QString cleanedNumber(const QString &number);
};
