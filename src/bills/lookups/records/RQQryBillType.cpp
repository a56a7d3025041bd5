/*
 * Maps a bill type code to the name of its grid icon. The code arrives as text and is parsed
 * first, so codes without an icon and texts that are no number end at the same fallback.
 */
#include "RQQryBillType.h"

TVX_REGISTER_RECORD(RQQryBillType)

QString RQQryBillType::imageNameWithBillType(const QString &billType)
{
    bool ok = false;
    const int code = billType.trimmed().toInt(&ok);
    // A failed parse counts as 0, which has no case: " 9 " is trimmed and finds its icon, "9a"
    // gets the default.
    switch (ok ? code : 0) {
    case 1: return QStringLiteral("receipt_shenQingDan");
    case 2: return QStringLiteral("receipt_yuZhiDan");
    case 3: return QStringLiteral("receipt_baoXiaoDan");
    case 4: return QStringLiteral("receipt_jieKuanDan");
    case 5: return QStringLiteral("receipt_huanKuanDan");
    case 9: return QStringLiteral("receipt_chaiLvShenQIngDan");
    case 10: return QStringLiteral("receipt_chaiLvBaoXiaoDan");
    case 13: return QStringLiteral("receipt_shiXiangQingShiDan");
    default: return QStringLiteral("receipt_default");
    }
}

#include "moc_RQQryBillType.cpp"
