#pragma once

#include "BaseEntity.h"

#include <QJsonObject>

// A payee of the template bill's payee lookup, or the column reply that names each tab's list
// action ("EMP" and "SUPPLIER", each with its "url").
class RQSearchPayerEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString emp_name MEMBER emp_name)
    Q_PROPERTY(QString ROW_ID MEMBER ROW_ID)
    Q_PROPERTY(QString emp_id MEMBER emp_id)
    Q_PROPERTY(QString emp_no MEMBER emp_no)
    Q_PROPERTY(QString payment_receiveDeptName MEMBER payment_receiveDeptName)
    Q_PROPERTY(QString PUBORPRI MEMBER PUBORPRI)
    Q_PROPERTY(QString ENABLE MEMBER ENABLE)
    Q_PROPERTY(QString ISDEFAULT MEMBER ISDEFAULT)
    Q_PROPERTY(QString supplier_id MEMBER supplier_id)
    Q_PROPERTY(QString STS MEMBER STS)
    Q_PROPERTY(QString PROVINCECODE MEMBER PROVINCECODE)
    Q_PROPERTY(QString ISCARD MEMBER ISCARD)
    Q_PROPERTY(QString supplier_no MEMBER supplier_no)
    Q_PROPERTY(QString payment_receiveBankBranch MEMBER payment_receiveBankBranch)
    Q_PROPERTY(QString payment_receiveBank MEMBER payment_receiveBank)
    Q_PROPERTY(QString BANKTYPECODE MEMBER BANKTYPECODE)
    Q_PROPERTY(QString DESCRIBE MEMBER DESCRIBE)
    Q_PROPERTY(QString CITYCODE MEMBER CITYCODE)
    Q_PROPERTY(QString payment_receiveAccount MEMBER payment_receiveAccount)
    Q_PROPERTY(QString payment_receiveName MEMBER payment_receiveName)
    Q_PROPERTY(QString AREACODE MEMBER AREACODE)
    Q_PROPERTY(QString TAXPAYERCODE MEMBER TAXPAYERCODE)
    Q_PROPERTY(QString payment_receiveProvince MEMBER payment_receiveProvince)
    Q_PROPERTY(QString TYPE MEMBER TYPE)
    Q_PROPERTY(QString supplier_name MEMBER supplier_name)
    Q_PROPERTY(QString TAXPAYERTYPE MEMBER TAXPAYERTYPE)
    Q_PROPERTY(QString TYPENAME MEMBER TYPENAME)
    Q_PROPERTY(QString creater_name MEMBER creater_name)
    Q_PROPERTY(QString payment_cnapsCode MEMBER payment_cnapsCode)
    Q_PROPERTY(QString payment_bankaccountid MEMBER payment_bankaccountid)
    Q_PROPERTY(QString payment_receiveBankCode MEMBER payment_receiveBankCode)
    Q_PROPERTY(QString payment_receiveCity MEMBER payment_receiveCity)
    Q_PROPERTY(QString repay_paySide MEMBER repay_paySide)
    Q_PROPERTY(QString repay_bankaccountid MEMBER repay_bankaccountid)
    Q_PROPERTY(QJsonObject EMP MEMBER EMP)
    Q_PROPERTY(QJsonObject SUPPLIER MEMBER SUPPLIER)
    Q_PROPERTY(QString url MEMBER url)
    TVX_RECORD(RQSearchPayerEntity)
public:
    QString emp_name, ROW_ID, emp_id, emp_no, payment_receiveDeptName, PUBORPRI, ENABLE, ISDEFAULT, supplier_id, STS, PROVINCECODE, ISCARD, supplier_no, payment_receiveBankBranch, payment_receiveBank, BANKTYPECODE, DESCRIBE, CITYCODE, payment_receiveAccount, payment_receiveName, AREACODE, TAXPAYERCODE, payment_receiveProvince, TYPE, supplier_name, TAXPAYERTYPE, TYPENAME, creater_name, payment_cnapsCode, payment_bankaccountid, payment_receiveBankCode, payment_receiveCity, repay_paySide, repay_bankaccountid;
    QJsonObject EMP;
    QJsonObject SUPPLIER;
    QString url;
};
