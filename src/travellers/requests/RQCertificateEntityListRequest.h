#pragma once

#include "RQCertificateEntityList.h"
#include "RQError.h"
#include "ResponseData.h"

#include <QObject>
#include <QVariantMap>
#include <functional>

// The server actions on identity documents: the signed-in user's own, an international
// contact's, adding to either and deleting. Blocks are called once on the GUI thread.
class RQCertificateEntityListRequest
{
public:
    using ListBlock = std::function<void(bool success, const RQCertificateEntityList &list, const RQError &error)>;
    using ReplyBlock = std::function<void(bool success, const ResponseData &response, const RQError &error)>;

    // "queryEmpOtherCertApp"; on success the user record takes the documents and is saved
    // before the block runs.
    static void queryEmpOtherCert(const QObject *context, ListBlock block);
    // "queryCertificateinfoListApp", page "1" of "999".
    static void queryInternationalCertificateContactId(const QString &contactId, const QObject *context,
                                                       ListBlock block);
    // "addCertificateinfoApp": a document of an international contact.
    static void addCertificateInfoWithCertificateEntity(const RQCertificateEntity &certificate, const QObject *context,
                                                        ReplyBlock block);
    // "addCertificateApp": a document of the signed-in user.
    static void addCertificateWithCertificateEntity(const RQCertificateEntity &certificate, const QObject *context,
                                                    ReplyBlock block);
    // "deleteCertificateinfoByIdApp", for both owners.
    static void deleteInternationalCertificateWithId(const QString &ID, const QObject *context, ReplyBlock block);

    // The six keys both add requests send, absent values as empty texts.
    static QVariantMap certificateParameters(const RQCertificateEntity &certificate);
};
