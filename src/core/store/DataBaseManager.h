#pragma once

#include "RQError.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The attachment upload list: rows of the store entity "AttachUpload", one per image of a bill
// whose upload did not finish. Rows belong to the user whose id they carry in "userAccount";
// callers pass the signed-in user's id so one user sees only their own rows. A bill's rows go
// together, whoever made them: the bill is one and the same for every user.
class DataBaseManager
{
public:
    // The rows of one bill of the user.
    static QVariantList uploadInfoWithBillNumber(const QString &billNumber, const QString &userAccount);
    // All rows of the user.
    static QVariantList uploadInfo(const QString &userAccount);
    // Stores one row; "参数不正确" (code -1) for an empty dictionary.
    static std::optional<RQError> insertDataBaseUploadInfoWithDictionary(const QVariantMap &dictionary);
    // Removes one row by its object id; "参数不正确" for an empty id, "删除失败" for an unknown one.
    static std::optional<RQError> deleteUploadInfoWithObjectID(const QString &objectID);
    // Removes every row of one bill, of every user; "参数不正确" for an empty bill number.
    static std::optional<RQError> deleteUploadInfoWithBillNumber(const QString &billNumber);

    static QString entityName() { return QStringLiteral("AttachUpload"); }
};
