/*
 * Sends travellers to the identity check and turns the reply into one message. Each passenger is
 * reduced to a name and, where present, a document, and the rows travel as JSON text in a single
 * parameter. The reply's entries that are not verified supply the names in the message.
 */
#include "PassengerCheckEntityListRequest.h"

#include "RQHTTPManager.h"
#include "RequestCommomData.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

PassengerCheckEntity checkEntityOf(const PassengerEntity &passenger)
{
    PassengerCheckEntity entity;
    // A type or a number alone is enough for both document fields to be filled.
    const RQCertificateEntity &document = passenger.certificateEntity;
    // Without a document both keys are left out; the server judges the traveller by name.
    if (!document.type.isEmpty() || !document.idNumber.isEmpty()) {
        entity.passengeridtypecode = document.passengeridtypecode();
        entity.passengeridno = document.idNumber;
    }
    entity.passengername = passenger.passengerName();
    return entity;
}

} // namespace

QString PassengerCheckEntityListRequest::checkJsonText(const QList<PassengerEntity> &passengers)
{
    // Rows keep the order of the passengers; an empty list gives "[]".
    QJsonArray rows;
    for (const PassengerEntity &passenger : passengers)
        rows.append(checkEntityOf(passenger).jsonDictionary());
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

QString PassengerCheckEntityListRequest::failureMessage(const PassengerCheckEntityList &reply)
{
    // Only the server's statuses count: a traveller the reply leaves out was not refused.
    QStringList failed;
    for (const PassengerCheckEntity &entry : reply.dataList) {
        if (!entry.isVerified())
            failed.append(entry.passengername);
    }
    // An empty message is the sign that nobody was refused, so it must not be replaced by a
    // success text.
    if (failed.isEmpty())
        return QString();
    return QStringLiteral("%1身份校验失败").arg(failed.join(QStringLiteral("、")));
}

void PassengerCheckEntityListRequest::requestCheckPassengerEntityArray(const QList<PassengerEntity> &passengers,
                                                                       const QObject *context, CheckBlock block)
{
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("passengerCheckApp"),
                           {{QStringLiteral("passagerjson"), checkJsonText(passengers)}}, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               // When the request itself fails the message stays empty, and the
                               // reason is in the error.
                               if (!success) {
                                   block(false, QStringLiteral(""), error);
                                   return;
                               }
                               const auto reply = BaseEntityList::dataWithResponseData<PassengerCheckEntityList>(response);
                               // Success here means only that the check was answered. Travellers
                               // may still have been refused, so the caller has to look at the
                               // message too.
                               block(true, failureMessage(reply), error);
                           });
}
