#pragma once

#include "BaseEntity.h"
#include "RQError.h"

#include <QJsonObject>
#include <QObject>
#include <functional>
#include <optional>

// A contract a bill row can be linked to.
class RQContractEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString typeName MEMBER typeName)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString startDate MEMBER startDate)
    Q_PROPERTY(QString endDate MEMBER endDate)
    Q_PROPERTY(QString captain MEMBER captain)
    Q_PROPERTY(QString captainName MEMBER captainName)
    Q_PROPERTY(QString createrId MEMBER createrId)
    Q_PROPERTY(QString employeeName MEMBER employeeName)
    Q_PROPERTY(QString createTime MEMBER createTime)
    Q_PROPERTY(QString modifyId MEMBER modifyId)
    Q_PROPERTY(QString modifyTime MEMBER modifyTime)
    Q_PROPERTY(QString corp MEMBER corp)
    Q_PROPERTY(QString corpName MEMBER corpName)
    Q_PROPERTY(QString dept MEMBER dept)
    Q_PROPERTY(QString deptName MEMBER deptName)
    Q_PROPERTY(QString state MEMBER state)
    Q_PROPERTY(QString auditState MEMBER auditState)
    Q_PROPERTY(QJsonObject detailInfo MEMBER detailInfo)
    TVX_RECORD(RQContractEntity)
public:
    QString ID, code, name, type, typeName, amount, startDate, endDate, captain, captainName, createrId, employeeName,
        createTime, modifyId, modifyTime, corp, corpName, dept, deptName, state, auditState;
    QJsonObject detailInfo;

    using ContractBlock = std::function<void(bool success, const std::optional<RQContractEntity> &contract, const RQError &error)>;
    // One contract in full ("editContractApp").
    static void queryContractDetailWithContractId(const QString &contractId, const QObject *context, ContractBlock block);
};
