/*
 * Turns the fee texts of a car class into yuan for display, builds its picture address and decides
 * which class numbers are accepted.
 */
#include "RQCarSelectEntity.h"

#include "CarFareText.h"
#include "RQHTTPManager.h"
#include "RequestCommomData.h"

TVX_REGISTER_RECORD(RQCarSelectEntity)

namespace {

// "1250" without decimals is 12.5 and gives "12"; "180" with one decimal gives "1.8". Text that is
// no number reads as 0.
QString yuan(const QString &fen, int decimals)
{
    return CarFareText::fixed(fen.trimmed().toDouble() / 100.0, decimals);
}

} // namespace

QString RQCarSelectEntity::carTypeURL() const
{
    return QStringLiteral("%1%2/dvmobile/userpic/carpng/image%3.png")
        .arg(RQHTTPManager::requestHttpHead(), RequestCommomData::share()->serviceDvmobileURL, typeId);
}

QString RQCarSelectEntity::startFeeText() const
{
    return yuan(startFee, 0);
}

QString RQCarSelectEntity::feePerMinuteText() const
{
    return yuan(feePerMinute, 1);
}

QString RQCarSelectEntity::feePerKmText() const
{
    return yuan(feePerKm, 1);
}

bool RQCarSelectEntity::isOfferedTypeId(const QString &typeId)
{
    return typeId == QLatin1String("1") || typeId == QLatin1String("2") || typeId == QLatin1String("3")
        || typeId == QLatin1String("5");
}

#include "moc_RQCarSelectEntity.cpp"
