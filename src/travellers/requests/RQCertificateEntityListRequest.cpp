#include "RQCertificateEntityListRequest.h"

#include "RQHTTPManager.h"
#include "UserInfo.h"

namespace {

QString certificateText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

void postForCertificates(const QString &action, const QVariantMap &parameters, const QObject *context,
                         std::function<void(bool, const RQCertificateEntityList &, const RQError &)> block)
{
    RQHTTPManager::postURL(action, parameters, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               const RQCertificateEntityList list = success
                                   ? BaseEntityList::dataWithResponseData<RQCertificateEntityList>(response)
                                   : RQCertificateEntityList();
                               if (block)
                                   block(success, list, error);
                           });
}

} // namespace

void RQCertificateEntityListRequest::queryEmpOtherCert(const QObject *context, ListBlock block)
{
    postForCertificates(QStringLiteral("queryEmpOtherCertApp"), QVariantMap(), context,
                        [block](bool success, const RQCertificateEntityList &list, const RQError &error) {
                            if (success) {
                                if (std::optional<UserInfo> user = UserInfo::userInfo()) {
                                    user->certificates = list.dataList;
                                    user->save();
                                }
                            }
                            if (block)
                                block(success, list, error);
                        });
}

void RQCertificateEntityListRequest::queryInternationalCertificateContactId(const QString &contactId,
                                                                            const QObject *context, ListBlock block)
{
    postForCertificates(QStringLiteral("queryCertificateinfoListApp"),
                        {{QStringLiteral("pageNo"), QStringLiteral("1")},
                         {QStringLiteral("pageSize"), QStringLiteral("999")},
                         {QStringLiteral("interContactId"), certificateText(contactId)}},
                        context, std::move(block));
}

QVariantMap RQCertificateEntityListRequest::certificateParameters(const RQCertificateEntity &certificate)
{
    return {{QStringLiteral("type"), certificateText(certificate.type)},
            {QStringLiteral("idNumber"), certificateText(certificate.idNumber)},
            {QStringLiteral("validityDate"), certificateText(certificate.validityDate)},
            {QStringLiteral("nationality"), certificateText(certificate.nationalityValue())},
            {QStringLiteral("nationalityKey"), certificateText(certificate.nationalityKeyValue())},
            {QStringLiteral("interContactId"), certificateText(certificate.interContactId)}};
}

void RQCertificateEntityListRequest::addCertificateInfoWithCertificateEntity(const RQCertificateEntity &certificate,
                                                                             const QObject *context, ReplyBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("addCertificateinfoApp"), certificateParameters(certificate), context,
                           std::move(block));
}

void RQCertificateEntityListRequest::addCertificateWithCertificateEntity(const RQCertificateEntity &certificate,
                                                                         const QObject *context, ReplyBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("addCertificateApp"), certificateParameters(certificate), context,
                           std::move(block));
}

void RQCertificateEntityListRequest::deleteInternationalCertificateWithId(const QString &ID, const QObject *context,
                                                                          ReplyBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("deleteCertificateinfoByIdApp"), {{QStringLiteral("id"), certificateText(ID)}},
                           context, std::move(block));
}
