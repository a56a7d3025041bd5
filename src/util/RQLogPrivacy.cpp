/*
 * Decides by key name alone whether a log must mask a value, first against a list of whole names
 * and then by fragments, both without regard to case.
 */
#include "RQLogPrivacy.h"

#include <QStringList>

bool RQLogPrivacy::isSecretKey(const QString &key)
{
    static const QStringList secrets = {
        QStringLiteral("accesstoken"), QStringLiteral("sign"), QStringLiteral("authenticator"),
        QStringLiteral("idcard"), QStringLiteral("idno"), QStringLiteral("passengerID"),
        QStringLiteral("certNo"), QStringLiteral("certificateNo"), QStringLiteral("bankaccount"),
        QStringLiteral("bankcard"), QStringLiteral("accountno"), QStringLiteral("idNumber"),
        QStringLiteral("bankInfo"), QStringLiteral("secretPassengerID"), QStringLiteral("seessionId"),
        // Travellers' international document numbers, offer keys and mobile numbers on trip nodes.
        QStringLiteral("identity"), QStringLiteral("secretkey"), QStringLiteral("passengermobile"),
        QStringLiteral("orderpersonmobile"), QStringLiteral("passengerphone"), QStringLiteral("cabingroupaes"),
    };
    // These names must match in full: "Sign" is caught, while "assign" is not, although it
    // contains "sign".
    for (const QString &secret : secrets) {
        if (key.compare(secret, Qt::CaseInsensitive) == 0)
            return true;
    }
    // Fragments catch compound names that the list does not spell out, such as "newPassword" or
    // "userTokenId".
    const QString lower = key.toLower();
    return lower.contains(QLatin1String("password")) || lower.contains(QLatin1String("token"))
           || lower.contains(QLatin1String("idcard")) || lower.contains(QLatin1String("bankcard"))
           || lower.contains(QLatin1String("bankaccount"));
}

QString RQLogPrivacy::maskedValue()
{
    return QStringLiteral("***");
}
