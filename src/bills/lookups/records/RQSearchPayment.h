#pragma once

#include "BaseEntity.h"

#include <QJsonObject>

// One bank account of a payee as the payee lookup of a field-list bill returns it.
class RQSearchPayment : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString refId MEMBER refId)
    Q_PROPERTY(QString bankName MEMBER bankName)
    Q_PROPERTY(QString bankAccountNo MEMBER bankAccountNo)
    Q_PROPERTY(QString provinceCode MEMBER provinceCode)
    Q_PROPERTY(QString bankCode MEMBER bankCode)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString accountId MEMBER accountId)
    Q_PROPERTY(QString isCard MEMBER isCard)
    Q_PROPERTY(QString accountName MEMBER accountName)
    Q_PROPERTY(QString userName MEMBER userName)
    Q_PROPERTY(QString no MEMBER no)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString bankTypeCode MEMBER bankTypeCode)
    Q_PROPERTY(QString bankAddr MEMBER bankAddr)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QJsonObject detailInfo MEMBER detailInfo)
    TVX_RECORD(RQSearchPayment)
public:
    QString refId, bankName, bankAccountNo, provinceCode, bankCode, cityCode, accountId, isCard, accountName,
        userName, no, code, bankTypeCode, bankAddr, name;
    // Column key to value: what the choice writes into the payment row.
    QJsonObject detailInfo;
};
