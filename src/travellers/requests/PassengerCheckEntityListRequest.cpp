#include "PassengerCheckEntityListRequest.h"

#include "RQHTTPManager.h"
#include "RequestCommomData.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

PassengerCheckEntity checkEntityOf(const PassengerEntity &passenger)
{
    PassengerCheckEntity entity;
    const RQCertificateEntity &document = passenger.certificateEntity;
    if (!document.type.isEmpty() || !document.idNumber.isEmpty()) {
        entity.passengeridtypecode = document.passengeridtypecode();
        entity.passengeridno = document.idNumber;
    }
    entity.passengername = passenger.passengerName();
    return entity;
}

bool hasDocument(const PassengerEntity &passenger)
{
    return !passenger.certificateEntity.idNumber.isEmpty() && !passenger.certificateEntity.type.isEmpty();
}

} // namespace

QString PassengerCheckEntityListRequest::checkJsonText(const QList<PassengerEntity> &passengers)
{
    QJsonArray rows;
    for (const PassengerEntity &passenger : passengers)
        rows.append(checkEntityOf(passenger).jsonDictionary());
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

QString PassengerCheckEntityListRequest::failureMessage(const QList<PassengerEntity> &passengers,
                                                        const PassengerCheckEntityList &reply)
{
    // The server's failures in its order, then whoever it left out: an unanswered traveller
    // was not verified.
    QStringList failed;
    QList<bool> answered(passengers.size(), false);
    for (const PassengerCheckEntity &entry : reply.dataList) {
        for (qsizetype i = 0; i < passengers.size(); ++i) {
            const PassengerCheckEntity sent = checkEntityOf(passengers.at(i));
            if (!answered.at(i) && sent.passengername == entry.passengername
                && (entry.passengeridno.isNull() || sent.passengeridno == entry.passengeridno)) {
                answered[i] = true;
                break;
            }
        }
        if (!entry.isVerified())
            failed.append(entry.passengername);
    }
    for (qsizetype i = 0; i < passengers.size(); ++i) {
        if (!answered.at(i))
            failed.append(passengers.at(i).passengerName());
    }
    if (failed.isEmpty())
        return QString();
    return QStringLiteral("%1身份校验失败").arg(failed.join(QStringLiteral("、")));
}

void PassengerCheckEntityListRequest::requestCheckPassengerEntityArray(const QList<PassengerEntity> &passengers,
                                                                       const QObject *context, CheckBlock block)
{
    // A traveller without a document cannot be verified: refused before anything is sent.
    QStringList undocumented;
    for (const PassengerEntity &passenger : passengers) {
        if (!hasDocument(passenger))
            undocumented.append(passenger.passengerName());
    }
    if (!undocumented.isEmpty()) {
        if (block)
            block(true, QStringLiteral("%1身份校验失败").arg(undocumented.join(QStringLiteral("、"))), RQError());
        return;
    }
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("passengerCheckApp"),
                           {{QStringLiteral("passagerjson"), checkJsonText(passengers)}}, context,
                           [block, passengers](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, QStringLiteral(""), error);
                                   return;
                               }
                               const auto reply = BaseEntityList::dataWithResponseData<PassengerCheckEntityList>(response);
                               block(true, failureMessage(passengers, reply), error);
                           });
}
