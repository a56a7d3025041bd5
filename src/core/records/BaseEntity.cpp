/*
 * Supplies what server records share: the success test for older replies, ids made on the device,
 * bill status texts and the removal of objectID keys. The ids draw on two provider functions held
 * in one mutex-guarded object. Until a provider is installed, its part of the id is simply empty,
 * so installation has to come before the first id is made.
 */
#include "BaseEntity.h"

#include "RQDate.h"
#include "RQDigest.h"

#include <QMutex>
#include <QRandomGenerator>

TVX_REGISTER_RECORD(BaseEntity)

namespace {

struct IdentityProviders
{
    QMutex mutex;
    std::function<QString()> employeeId;
    std::function<QString()> machineCode;
};

// Built on first use, so a provider can be installed even while other static objects are still
// being initialised.
IdentityProviders &identityProviders()
{
    static IdentityProviders providers;
    return providers;
}

// The member pointer picks the provider to run, so the locking is written once for both.
QString provided(std::function<QString()> IdentityProviders::*which)
{
    std::function<QString()> provider;
    {
        // The provider is copied under the lock and called after its release. QMutex is not
        // recursive, so a provider that itself installed a provider or asked for an id would
        // otherwise deadlock.
        IdentityProviders &providers = identityProviders();
        QMutexLocker locker(&providers.mutex);
        provider = providers.*which;
    }
    // Calling an empty std::function throws, hence the test.
    return provider ? provider() : QString();
}

struct BillStatus
{
    qint64 finishFlag;
    const char *name;
    const char *imageName;
};

// Searched from the top by finishFlag, so flags must stay distinct: a second row with the same
// flag would never be found.
constexpr BillStatus billStatuses[] = {
    {0, "未提交", "invoice_other_icon"},
    {1, "审批中", "invoice_wait_icon"},
    {2, "行程执行中", "invoice_other_icon"},
    {3, "待处理", "invoice_other_icon"},
    {4, "报销中", "invoice_wait_icon"},
    {5, "已报销", "invoice_pass_icon"},
    {6, "零报销", "invoice_pass_icon"},
    {7, "已终止", "invoice_refusal_icon"},
    {8, "已结束", "invoice_refusal_icon"},
    {-1000, "付款中", "invoice_wait_icon"},
    {-1001, "已付款", "invoice_pass_icon"},
    {-1002, "付款失败", "invoice_refusal_icon"},
    {-1003, "已退票", "invoice_refusal_icon"},
    {-1004, "逻辑删除", "invoice_refusal_icon"},
};

} // namespace

bool BaseEntity::isValidJson(const QJsonObject &reply, RQError *error)
{
    // Written before the result is judged, so callers must go by the return value and not by a
    // filled error.
    if (error) {
        const QString message = RQEntityMapper::convertJsonValue(reply.value(QLatin1String("msg")),
                                                                 QMetaType::fromType<QString>())
                                    .toString();
        *error = RQError::errorWithErrorInf(message.isNull() ? QStringLiteral("") : message);
    }
    const QJsonValue result = reply.value(QLatin1String("result"));
    // A result that is 0 without its fraction is a success; one out of range or not finite is not.
    if (result.isDouble())
        return RQEntityMapper::wholeNumber(result.toDouble()) == 0;
    // false counts as 0 and therefore as success.
    if (result.isBool())
        return !result.toBool();
    if (result.isString()) {
        bool ok = false;
        // The whole trimmed text must be a number: " 0 " succeeds, while "" and "ok" fail.
        const double number = result.toString().trimmed().toDouble(&ok);
        return ok && RQEntityMapper::wholeNumber(number) == 0;
    }
    // A missing or null result, an object or an array is no success.
    return false;
}

QString BaseEntity::createBillNumber()
{
    return createBillNumber(provided(&IdentityProviders::employeeId));
}

QString BaseEntity::createBillNumber(const QString &employeeId)
{
    // Nothing random is added, so uniqueness rests on the employee id and the moment: id 42 gives
    // "DEZ_IOS_42_" and then the time.
    return QStringLiteral("DEZ_IOS_") + employeeId + QLatin1Char('_') + RQDate::currentDateTime();
}

QString BaseEntity::createBillRecordId()
{
    return createBillRecordId(provided(&IdentityProviders::machineCode));
}

QString BaseEntity::createBillRecordId(const QString &machineCode)
{
    // The random part helps to tell apart records made on one machine at the same moment, when the
    // other two parts are equal.
    const QString seed = machineCode + RQDate::currentDateTime() + QString::number(QRandomGenerator::global()->bounded(10000));
    return RQDigest::md5_32(seed);
}

void BaseEntity::setEmployeeIdProvider(std::function<QString()> provider)
{
    IdentityProviders &providers = identityProviders();
    QMutexLocker locker(&providers.mutex);
    providers.employeeId = std::move(provider);
}

void BaseEntity::setMachineCodeProvider(std::function<QString()> provider)
{
    IdentityProviders &providers = identityProviders();
    QMutexLocker locker(&providers.mutex);
    providers.machineCode = std::move(provider);
}

// Comparison is exact and case-sensitive: "y" gives 0, the code for unknown text, while the text
// "0" gives 5.
quint32 BaseEntity::flagTypeWithFlag(const QString &flag)
{
    if (flag.isEmpty())
        return 1;
    if (flag == QLatin1String("Y"))
        return 2;
    if (flag == QLatin1String("N"))
        return 3;
    if (flag == QLatin1String("0"))
        return 5;
    if (flag == QLatin1String("1"))
        return 4;
    return 0;
}

QStringList BaseEntity::billStatusNameAndImageNameWithFinishFlag(qint64 finishFlag, bool isLocalData)
{
    Q_UNUSED(isLocalData)
    for (const BillStatus &status : billStatuses) {
        if (status.finishFlag == finishFlag)
            return {QString::fromUtf8(status.name), QString::fromLatin1(status.imageName)};
    }
    // Two elements even here, because billStatusNameWithFinishFlag calls first(), which needs a
    // list that is not empty.
    return {QStringLiteral(""), QStringLiteral("")};
}

QStringList BaseEntity::billStatusNameAndImageNameWithFinishFlag(qint64 finishFlag, quint64 taskType)
{
    Q_UNUSED(taskType)
    return billStatusNameAndImageNameWithFinishFlag(finishFlag, false);
}

QString BaseEntity::billStatusNameWithFinishFlag(qint64 finishFlag, bool isLocalData)
{
    return billStatusNameAndImageNameWithFinishFlag(finishFlag, isLocalData).first();
}

void BaseEntity::removeAllObjectID(QVariantMap &dictionary)
{
    // The keys are copied first because the loop changes the dictionary.
    const QStringList keys = dictionary.keys();
    for (const QString &key : keys) {
        const QVariant value = dictionary.value(key);
        // The descent goes through lists: {"objectID": 7, "rows": [{"objectID": 8, "a": 1}]}
        // becomes {"rows": [{"a": 1}]}. As the list test comes first, a list stored under
        // "objectID" is cleaned and kept.
        if (value.metaType().id() == QMetaType::QVariantList) {
            QVariantList cleaned = value.toList();
            removeAllObjectIDList(cleaned);
            // toList() gave a copy, so the cleaned list has to be put back.
            dictionary.insert(key, cleaned);
        } else if (key == QLatin1String("objectID")) {
            dictionary.remove(key);
        }
    }
}

// Works together with removeAllObjectID, each calling the other one level down. Order and length
// are kept: a dictionary that held only "objectID" stays as an empty one.
void BaseEntity::removeAllObjectIDList(QVariantList &list)
{
    QVariantList cleaned;
    cleaned.reserve(list.size());
    for (const QVariant &element : list) {
        // Texts, numbers and inner lists carry no object id; read as dictionaries they would be lost.
        if (element.metaType().id() != QMetaType::QVariantMap) {
            cleaned.append(element);
            continue;
        }
        QVariantMap copy = element.toMap();
        removeAllObjectID(copy);
        cleaned.append(copy);
    }
    list = cleaned;
}

#include "moc_BaseEntity.cpp"
