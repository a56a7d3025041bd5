/*
 * Turns a reply, raw or already parsed, into an envelope with one result code. A raw body is first
 * scanned in the strict form and goes to Qt's parser only when that fails. Both roads fill the
 * fields through readEnvelope and end in finishReading, which hands on the server time and then
 * classifies by msgType and rspCode, so the fields must be complete before it runs. Envelopes for
 * an empty body, a network error or a given code set their code directly and skip that step. The
 * one piece of shared state is the process-wide server time sink, kept behind a mutex.
 */
#include "ResponseData.h"

#include <QJsonDocument>
#include <QMutex>
#include <QSet>

TVX_REGISTER_RECORD(ResponseData)

namespace {

struct ServerTimeSinkHolder
{
    QMutex mutex;
    ResponseData::ServerTimeSink sink;
};

// Built on first use, so the server clock may install itself during static initialisation.
ServerTimeSinkHolder &serverTimeSinkHolder()
{
    static ServerTimeSinkHolder holder;
    return holder;
}

// The sink is copied under the lock and called after the lock is released. A sink that itself
// calls setServerTimeSink would otherwise wait forever on the mutex, which is not recursive. A
// sink replaced at that moment may still receive one last time.
void handOnServerTime(qint64 msecs)
{
    ResponseData::ServerTimeSink sink;
    {
        ServerTimeSinkHolder &holder = serverTimeSinkHolder();
        QMutexLocker locker(&holder.mutex);
        sink = holder.sink;
    }
    // Calling an empty std::function throws, so a time that arrives before a sink is installed is
    // dropped.
    if (sink)
        sink(msecs);
}

// Converts through the mapper because QJsonValue::toString gives a null text for a number, which
// would lose numeric ids and codes.
QString textOf(const QJsonValue &value)
{
    return RQEntityMapper::convertJsonValue(value, QMetaType::fromType<QString>()).toString();
}

// Ids of a tree list compared as texts, so 1 and "1" name the same node; nil is the empty text.
QString idText(const QJsonValue &value)
{
    const QString text = textOf(value);
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

QString ResponseData::callFailedMessage()
{
    return QStringLiteral("接口调用失败，请稍后重试");
}

QString ResponseData::serverExceptionMessage()
{
    return QStringLiteral("服务器处理异常，请联系管理员");
}

// Takes effect from the next reply that carries a time; an empty function switches the handing on
// off.
void ResponseData::setServerTimeSink(ServerTimeSink sink)
{
    ServerTimeSinkHolder &holder = serverTimeSinkHolder();
    QMutexLocker locker(&holder.mutex);
    holder.sink = std::move(sink);
}

ResponseData ResponseData::dataWithResponseJson(const QJsonValue &reply, RQError *error)
{
    ResponseData data;
    // Any other reply, an array included, leaves all fields at their defaults. The missing msgType
    // then yields code 0, and rspMsg stays null while `error` gets the call-failed text.
    if (reply.isObject())
        data.readEnvelope(reply.toObject());
    data.finishReading(error);
    return data;
}

void ResponseData::readEnvelope(const QJsonObject &object)
{
    // Must come first: the fallbacks below fill only what this mapping left unset, so the
    // mixed-case spelling wins when a reply holds both.
    mapJsonDictionary(object);
    // Some services spell the envelope keys in lower case; each fills only its own field.
    if (msgType.isNull())
        msgType = textOf(object.value(QLatin1String("msgtype")));
    // On the strict road neither payload key is in this object; dataWithResponseBody sets rspData
    // itself after this call.
    if (rspData.isUndefined() || rspData.isNull()) {
        const QJsonValue lower = object.value(QLatin1String("rspdata"));
        if (!lower.isUndefined() && !lower.isNull())
            rspData = lower;
    }
    if (rspCode.isNull())
        rspCode = textOf(object.value(QLatin1String("rspcode")));
    if (rspMsg.isNull())
        rspMsg = textOf(object.value(QLatin1String("rspmsg")));
    // A JSON object has no null state, so an empty userInfo counts as absent here. The type test
    // keeps a text or number from being taken as a user record.
    if (userInfo.isEmpty() && object.value(QLatin1String("userinfo")).isObject())
        userInfo = object.value(QLatin1String("userinfo")).toObject();
}

void ResponseData::finishReading(RQError *error)
{
    // Runs before classification and whatever its outcome, so error replies pass on their time
    // too.
    if (rspTime != 0)
        handOnServerTime(rspTime);
    code = isValidResponseJsonWithError(error);
}

ResponseData ResponseData::dataWithResponseBody(const QByteArray &body, RQError *error)
{
    // A body of white space alone counts as empty.
    if (body.trimmed().isEmpty())
        return dataWithEmptyResponse(error);
    // Almost every reply is one object in the strict form: its envelope is read where it lies and
    // its payload kept as text until asked for, so a list maps its rows without a parsed copy.
    // Anything else goes to Qt's parser.
    QJsonObject envelope;
    RQJsonScanner::Value payload;
    RQJsonScanner::Value lowerPayload;
    // Collects the envelope while scanning: the two payload spellings are only noted as spans,
    // other members are parsed. A key reported again replaces its earlier value. If the scan fails
    // halfway, what was gathered is left unused and the whole body is parsed anew below.
    const bool strict = RQJsonScanner::forEachDocumentMember(body, [&](const RQJsonScanner::Member &member) {
        if (RQJsonScanner::keyIs(member, "rspData"))
            payload = member.value;
        else if (RQJsonScanner::keyIs(member, "rspdata"))
            lowerPayload = member.value;
        else
            envelope.insert(RQJsonScanner::keyText(member), RQJsonScanner::parsed(body, member.value));
    });
    if (strict) {
        ResponseData data;
        data.readEnvelope(envelope);
        // As a parsed envelope reads it: the payload unless null, else the lower-case one.
        for (const RQJsonScanner::Value &text : {payload, lowerPayload}) {
            // With "rspData": null and "rspdata": [1], the first span is skipped as null and [1]
            // becomes the payload. The break keeps the lower-case span from replacing a payload
            // already found.
            if (text.isValid() && text.kind != RQJsonScanner::Kind::Null) {
                data.rspData = RQReplyPayload::fromText(body, text.begin, text.end);
                break;
            }
        }
        data.finishReading(error);
        return data;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || document.isNull())
        return dataWithEmptyResponse(error);
    // An array is valid JSON but no envelope, so it ends as code 0 through dataWithResponseJson,
    // without the rspMsg that an unparsable body gets.
    if (document.isArray())
        return dataWithResponseJson(QJsonValue(document.array()), error);
    return dataWithResponseJson(QJsonValue(document.object()), error);
}

// Follows the same order as dataWithResponseBody, the strict scan and then Qt's parser, so the two
// agree on what is readable. It lets a caller tell a garbled body from an empty one, which both
// end as code 0 with the same message.
bool ResponseData::isUnreadableBody(const QByteArray &body)
{
    if (body.trimmed().isEmpty() || RQJsonScanner::forEachDocumentMember(body, [](const RQJsonScanner::Member &) {}))
        return false;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    return parseError.error != QJsonParseError::NoError || document.isNull();
}

ResponseData ResponseData::dataWithEmptyResponse(RQError *error)
{
    ResponseData data;
    data.code = CodeUnknownType;
    data.rspMsg = callFailedMessage();
    if (error)
        *error = RQError::errorWithErrorInf(callFailedMessage());
    return data;
}

// Works in two steps: msgType gives the base result, then certain rspCode values override it. With
// msgType "E" and rspCode "AK3333" the result goes from 2 to 4; an "N" with "AK3334" ends as 5 and
// so is no success. Without a known msgType, rspCode is not looked at.
qint64 ResponseData::isValidResponseJsonWithError(RQError *error)
{
    qint64 result = CodeUnknownType;
    // The comparison is exact, so "n" or an empty text is an unknown type.
    if (msgType == QLatin1String("N")) {
        result = CodeSuccess;
    } else if (msgType == QLatin1String("E")) {
        result = CodeFailure;
    } else {
        if (error)
            *error = RQError::errorWithErrorInf(callFailedMessage());
        code = CodeUnknownType;
        return code;
    }

    if (rspCode == QLatin1String("AP3001") || rspCode == QLatin1String("AK3010")) {
        result = CodeTokenInvalid;
    } else if (rspCode == QLatin1String("AK3333")) {
        result = CodeTokenExpired;
    } else if (rspCode == QLatin1String("AK3334")) {
        result = CodeTokenEnded;
    } else if (rspCode == QLatin1String("JAVACO007")) {
        // Has to happen before the error is built below, so that `error` carries the replacement
        // text as well.
        rspMsg = serverExceptionMessage();
        result = CodeServerException;
    }

    if (error)
        *error = RQError::errorWithErrorInf(rspMsg.isNull() ? QStringLiteral("") : rspMsg);
    code = result;
    return code;
}

// Goes the whole way through dataWithResponseJson, so this check also hands on a server time; the
// envelope itself is dropped.
qint64 ResponseData::isValidResponseJson(const QJsonValue &reply, RQError *error)
{
    return dataWithResponseJson(reply, error).code;
}

// Rebuilds the storage answer as an envelope and classifies it like any other reply. An answer
// that is no object reads as an empty one and becomes msgType "E", hence code 2 rather than 0.
ResponseData ResponseData::dataWithResponseUploadImageJson(const QJsonValue &reply, RQError *error)
{
    const QJsonObject object = reply.toObject();
    const QJsonValue storageCode = object.value(QLatin1String("code"));
    // Stays false for a missing or null code. Zero may come as the text "0", as a number or as
    // false; a text such as "00" is a failure.
    bool succeeded = false;
    if (storageCode.isString())
        succeeded = storageCode.toString() == QLatin1String("0");
    else if (storageCode.isDouble())
        succeeded = RQEntityMapper::wholeNumber(storageCode.toDouble()) == 0;
    else if (storageCode.isBool())
        succeeded = !storageCode.toBool();

    QJsonObject envelope;
    if (succeeded) {
        envelope.insert(QStringLiteral("rspCode"), QStringLiteral("000000"));
        envelope.insert(QStringLiteral("msgType"), QStringLiteral("N"));
    } else {
        // The failing code travels on as rspCode, so a storage code "AK3333" is still classified
        // as 4 and not as a plain failure.
        if (!storageCode.isUndefined() && !storageCode.isNull())
            envelope.insert(QStringLiteral("rspCode"), storageCode);
        envelope.insert(QStringLiteral("msgType"), QStringLiteral("E"));
    }
    if (object.contains(QLatin1String("msg")))
        envelope.insert(QStringLiteral("rspMsg"), object.value(QLatin1String("msg")));
    if (object.contains(QLatin1String("data")))
        envelope.insert(QStringLiteral("rspData"), object.value(QLatin1String("data")));
    return dataWithResponseJson(QJsonValue(envelope), error);
}

// The error's domain is the preferred message; its description serves only when the domain is
// null. Do not classify this envelope again: its msgType "E" would turn code 100 into 2.
ResponseData ResponseData::dataWithNetworkError(const RQError &error)
{
    ResponseData data;
    data.rspMsg = error.domain().isNull() ? error.localizedDescription() : error.domain();
    data.msgType = QStringLiteral("E");
    data.code = CodeNetworkError;
    return data;
}

// rspCode and rspMsg stay null, so `code` alone carries a value such as 4; classifying again would
// reduce it to 2.
ResponseData ResponseData::dataWithJsonError(qint64 code)
{
    ResponseData data;
    data.code = code;
    data.msgType = code == CodeSuccess ? QStringLiteral("N") : QStringLiteral("E");
    return data;
}

// Works in two passes: the first gathers all parent ids, the second keeps the entries whose value
// is not among them. For value/parentId pairs 1/0, 2/1 and 3/1 the parents are 0 and 1, so 2 and 3
// remain. A payload that is no array, or an entry without either key, leaves rspData as it was.
ResponseData &ResponseData::filterLast()
{
    if (!rspData.isArray())
        return *this;
    const QJsonArray entries = rspData.toArray();

    QSet<QString> parentIds;
    for (const QJsonValue &entry : entries) {
        if (!entry.isObject() || !entry.toObject().contains(QLatin1String("parentId")))
            return *this;
        parentIds.insert(idText(entry.toObject().value(QLatin1String("parentId"))));
    }

    // Gathered apart from rspData, so that an entry without "value" found late in the list cannot
    // leave it half filtered.
    QJsonArray leaves;
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        if (!object.contains(QLatin1String("value")))
            return *this;
        if (!parentIds.contains(idText(object.value(QLatin1String("value")))))
            leaves.append(entry);
    }
    // Without leaves, as with a single entry that names itself as parent, the full list is kept
    // rather than an empty one.
    if (!leaves.isEmpty())
        rspData = leaves;
    return *this;
}

#include "moc_ResponseData.cpp"
