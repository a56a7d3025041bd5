#include "DataBaseManager.h"

#include "CoreDataManager.h"

namespace {

RQError badArgument()
{
    return RQError::errorWithErrorInf(QStringLiteral("参数不正确"));
}

CoreDataCondition userRows(const QString &userAccount)
{
    return CoreDataCondition::where(QStringLiteral("userAccount"), userAccount);
}

} // namespace

QVariantList DataBaseManager::uploadInfoWithBillNumber(const QString &billNumber, const QString &userAccount)
{
    if (userAccount.isEmpty())
        return {};
    return CoreDataManager::sharedInstance()->selectCoreData(
        entityName(), userRows(userAccount).andWhere(QStringLiteral("billnumber"), billNumber));
}

QVariantList DataBaseManager::uploadInfo(const QString &userAccount)
{
    if (userAccount.isEmpty())
        return {};
    return CoreDataManager::sharedInstance()->selectCoreData(entityName(), userRows(userAccount));
}

std::optional<RQError> DataBaseManager::insertDataBaseUploadInfoWithDictionary(const QVariantMap &dictionary)
{
    if (dictionary.isEmpty())
        return badArgument();
    CoreDataManager::sharedInstance()->insertCoreData(entityName(), dictionary);
    return std::nullopt;
}

std::optional<RQError> DataBaseManager::deleteUploadInfoWithObjectID(const QString &objectID)
{
    if (objectID.isEmpty())
        return badArgument();
    return CoreDataManager::sharedInstance()->deleteCoreDataConditionID(entityName(), objectID);
}

std::optional<RQError> DataBaseManager::deleteUploadInfoWithBillNumber(const QString &billNumber)
{
    if (billNumber.isEmpty())
        return badArgument();
    CoreDataManager::sharedInstance()->deleteCoreData(entityName(),
                                                      CoreDataCondition::where(QStringLiteral("billnumber"), billNumber));
    return std::nullopt;
}
