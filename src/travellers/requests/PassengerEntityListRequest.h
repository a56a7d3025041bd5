#pragma once

#include "PassengerEntityList.h"
#include "RQError.h"
#include "ResponseData.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// The server actions on frequent travellers (常用联系人), colleagues and international
// travellers. Every block is called once on the GUI thread, and not at all when the context
// object is gone before the reply.
class PassengerEntityListRequest
{
public:
    // The list on success, an empty list otherwise.
    using ListBlock = std::function<void(bool success, const PassengerEntityList &list, const RQError &error)>;
    using ReplyBlock = std::function<void(bool success, const ResponseData &response, const RQError &error)>;
    using TextBlock = std::function<void(bool success, const QString &text, const RQError &error)>;

    // "queryFlightPersonsInfoApp" with the keyword; "contacttype" "1" for type 4, "0" for type 6,
    // empty for any other. Type 5 (a delegation) asks every colleague instead.
    static void queryContactPersonKeyword(const QString &keyword, quint64 pageIndex, quint64 pageSize, qint64 type,
                                          const QObject *context, ListBlock block);
    // "qryAllEmployees": every colleague, by name.
    static void queryOftenDelegatePerson(quint64 pageIndex, quint64 pageSize, const QString &name,
                                         const QObject *context, ListBlock block);
    static void queryOftenContactPerson(quint64 pageIndex, quint64 pageSize, qint64 type, const QObject *context,
                                        ListBlock block);
    static void queryUserOftenPersonsCommentInfo(const QObject *context, ListBlock block);

    // Saves the travellers as frequent ones ("contacttype" "0" is set on the caller's records).
    static void saveToContactPersons(QList<PassengerEntity> &people, const QObject *context, ReplyBlock block);
    // The JSON text of the save: one dictionary per traveller, without "objectID" keys.
    static QString contactPersonsJsonText(const QList<PassengerEntity> &people);
    // A contact entered by hand; on success the text "添加成功", else the error's text.
    static void saveNewContactPerson(const QString &passengerName, const QString &idType, const QString &idNumber,
                                     const QString &phoneNumber, const QObject *context, TextBlock block);
    static void deleteContactPerson(const QString &ID, const QObject *context, ReplyBlock block);

    static void queryInternationalFlightPerson(quint64 pageIndex, quint64 pageSize, const QObject *context,
                                               ListBlock block);
    static void queryInternationalFlightPersonWithKeyWord(const QString &keyword, quint64 pageIndex, quint64 pageSize,
                                                          const QObject *context, ListBlock block);
    // "addInternationalFlightPersonApp"; on success the new contact's "interContactId".
    static void saveNewInternationalPerson(const PassengerEntity &passenger, bool isOutCompany, const QObject *context,
                                           TextBlock block);
    // The form of that request.
    static QVariantMap internationalPersonParameters(const PassengerEntity &passenger, bool isOutCompany);
    static void deleteInternationalFlightPerson(const QString &ID, const QObject *context, ReplyBlock block);
};
