#pragma once

#include "BaseCopyCodingEntity.h"
#include "RQError.h"
#include "RQReplyPayload.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

// The envelope around every reply of the gateway and mobile services, classified into one
// result code that the request road acts on and hands to every caller.
class ResponseData : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString msgType MEMBER msgType)
    Q_PROPERTY(QJsonValue rspData READ rspDataValue WRITE setRspDataValue)
    Q_PROPERTY(QString main_id MEMBER main_id)
    Q_PROPERTY(QString recordsTotal MEMBER recordsTotal)
    Q_PROPERTY(QJsonObject userInfo MEMBER userInfo)
    Q_PROPERTY(qint64 code MEMBER code)
    Q_PROPERTY(QString rspMsg MEMBER rspMsg)
    Q_PROPERTY(QString rspCode MEMBER rspCode)
    Q_PROPERTY(QJsonArray head MEMBER head)
    Q_PROPERTY(QJsonArray warnList MEMBER warnList)
    Q_PROPERTY(qint64 rspTime MEMBER rspTime)
    TVX_RECORD(ResponseData)
public:
    // Result codes.
    enum Code : qint64 {
        CodeUnknownType = 0,     // msgType neither "N" nor "E" (also: no reply body at all)
        CodeSuccess = 1,         // "N"
        CodeFailure = 2,         // "E"
        CodeTokenInvalid = 3,    // "AP3001", "AK3010"
        CodeTokenExpired = 4,    // "AK3333": the reply carries a renewed user
        CodeTokenEnded = 5,      // "AK3334"
        CodeServerException = 6, // "JAVACO007"
        CodeNetworkError = 100,  // the request never got a reply
    };

    QString msgType;       // "N" normal reply, "E" error reply
    RQReplyPayload rspData; // the payload: object, array or text; null when absent; may stay
                            // the reply's bytes until first read as JSON
    QString main_id;       // id of the main record a save created
    QString recordsTotal;  // total number of records of a paged list
    QJsonObject userInfo;  // a user record sent along (the renewed user on code 4)
    qint64 code = CodeUnknownType;
    QString rspMsg;        // message for the user
    QString rspCode;       // the server's detailed result code
    QJsonArray head;       // column heads of lookup and chooser replies
    QJsonArray warnList;   // warnings of a bill save or submit
    qint64 rspTime = 0;    // server time of the reply, ms since 1970; 0 when absent

    // "接口调用失败，请稍后重试": a reply that cannot be classified, or no reply body.
    static QString callFailedMessage();
    // "服务器处理异常，请联系管理员": shown in place of the server's text for "JAVACO007".
    static QString serverExceptionMessage();

    // A new envelope from a parsed reply, classified; `error` (when given) receives the error
    // the caller hands on (code -1, the message text; written for successes too). A reply that
    // is not a JSON object classifies like one without msgType (code 0).
    static ResponseData dataWithResponseJson(const QJsonValue &reply, RQError *error = nullptr);
    // The same from a raw reply body. An empty body (or one that is not JSON) is a failure:
    // code 0 with rspMsg and error text "接口调用失败，请稍后重试".
    static ResponseData dataWithResponseBody(const QByteArray &body, RQError *error = nullptr);
    // True when the body holds text that is not JSON at all (an empty body is not).
    static bool isUnreadableBody(const QByteArray &body);
    // The failure envelope of a reply without a body.
    static ResponseData dataWithEmptyResponse(RQError *error = nullptr);

    // Classifies this envelope into `code` (replacing rspMsg for "JAVACO007"); returns the code.
    qint64 isValidResponseJsonWithError(RQError *error = nullptr);
    static qint64 isValidResponseJson(const QJsonValue &reply, RQError *error = nullptr);

    // The image-storage service answers {"code", "msg", "data"}; this turns it into an envelope.
    static ResponseData dataWithResponseUploadImageJson(const QJsonValue &reply, RQError *error = nullptr);
    // A request that failed in the network: code 100, msgType "E", rspMsg the error's text.
    static ResponseData dataWithNetworkError(const RQError &error);
    // An empty envelope with that code; msgType "N" for code 1, "E" otherwise.
    static ResponseData dataWithJsonError(qint64 code);

    bool isSuccess() const { return code == CodeSuccess; }

    // rspData as the mapper, equality, archive and JSON form see it: a plain JSON value.
    const QJsonValue &rspDataValue() const { return rspData.value(); }
    void setRspDataValue(const QJsonValue &value) { rspData = value; }

    // A record of class T mapped from rspData; none when rspData is no JSON object.
    template<class T>
    std::optional<T> parseDataToClass() const
    {
        if (!rspData.isObject())
            return std::nullopt;
        T record;
        if (rspData.hasText())
            record.mapJsonText(rspData.document(), RQJsonScanner::checkedSpan(rspData.document(), rspData.textBegin(), rspData.textEnd()));
        else
            record.mapJsonDictionary(rspData.toObject());
        return record;
    }

    // Narrows a tree-shaped rspData ("parentId"/"value" entries) to its leaves; returns this.
    ResponseData &filterLast();

    // Every reply that carries a server time hands it here (ms since 1970). The app's server
    // clock installs itself; the record layer stays below it.
    using ServerTimeSink = std::function<void(qint64 msecsSinceEpoch)>;
    static void setServerTimeSink(ServerTimeSink sink);

private:
    // The envelope's fields from a parsed reply (both spellings of the keys).
    void readEnvelope(const QJsonObject &object);
    // Hands on the server time and classifies.
    void finishReading(RQError *error);
};
