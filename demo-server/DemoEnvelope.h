#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The reply shapes of the two services: the gateway/mobile envelope (msgType, rspCode, rspMsg,
// rspData, rspTime) and the storage service's {"code", "msg", "data"}.
class DemoEnvelope
{
public:
    // Detailed result codes the demo back end sends.
    static inline const QString Success = QStringLiteral("000000");
    static inline const QString SessionInvalid = QStringLiteral("AP3001");
    static inline const QString SessionExpired = QStringLiteral("AK3333");
    static inline const QString SessionEnded = QStringLiteral("AK3334");
    static inline const QString ServerException = QStringLiteral("JAVACO007");
    static inline const QString AuthenticatorRejected = QStringLiteral("AP1001");
    static inline const QString LoginRejected = QStringLiteral("AP1002");
    static inline const QString UnknownCorporation = QStringLiteral("AP1003");
    static inline const QString BadParameter = QStringLiteral("AP4000");
    static inline const QString UnknownAction = QStringLiteral("AP4004");

    // msgType "N", rspCode "000000".
    static QJsonObject success(const QJsonValue &rspData = QJsonValue(),
                               const QString &rspMsg = QStringLiteral("操作成功"));
    // msgType "E" with the given code and message.
    static QJsonObject failure(const QString &rspCode, const QString &rspMsg,
                               const QJsonValue &rspData = QJsonValue());
    // Storage service reply; code "0" is success.
    static QJsonObject storage(const QString &code, const QString &msg,
                               const QJsonValue &data = QJsonValue());

    // Adds the server's clock as rspTime unless the envelope already names one.
    static QJsonObject stamped(QJsonObject envelope);
};
