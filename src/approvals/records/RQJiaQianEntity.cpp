/*
 * Builds and posts the add-signer request for a bill. The caller fills the fields, using
 * assigneeWithEmployeeId for the signer, and then sends; the form is made from the fields at that
 * moment.
 */
#include "RQJiaQianEntity.h"

#include "RQHTTPManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TVX_REGISTER_RECORD(RQJiaQianEntity)

QString RQJiaQianEntity::assigneeWithEmployeeId(const QString &employeeId)
{
    // The signer goes as a JSON array even for one person: id 42 gives [{"id":"42"}].
    const QJsonArray assignees{QJsonObject{{QStringLiteral("id"), employeeId.isNull() ? QStringLiteral("") : employeeId}}};
    return QString::fromUtf8(QJsonDocument(assignees).toJson(QJsonDocument::Compact));
}

QVariantMap RQJiaQianEntity::requestParameters() const
{
    QVariantMap parameters;
    const std::pair<const char *, const QString *> fields[] = {
        {"businessKey", &businessKey}, {"signModel", &signModel}, {"assignee", &assignee}, {"addCommonuse", &addCommonuse}};
    for (const auto &[name, value] : fields) {
        // A null field leaves its key out, while an empty one is sent as an empty text.
        if (!value->isNull())
            parameters.insert(QString::fromLatin1(name), *value);
    }
    return parameters;
}

void RQJiaQianEntity::requestJiaqianResponseBlock(const QObject *context, ResponseBlock block) const
{
    RQHTTPManager::postURL(QStringLiteral("endorseBillWorkFlowActionApp"), requestParameters(), context,
                           [block = std::move(block)](bool success, const ResponseData &response, const RQError &error) {
                               // Calling an empty std::function throws, so a caller that passes no
                               // block is allowed for here.
                               if (block)
                                   block(success, response, error);
                           });
}

#include "moc_RQJiaQianEntity.cpp"
