/*
 * Builds error values through errorWithCode, which the other two factories call after choosing a
 * code or a message.
 */
#include "RQError.h"

RQError RQError::errorWithCode(int code, const QString &message)
{
    // Only a null message is replaced; an empty one is kept as given.
    return RQError(code, message.isNull() ? QStringLiteral("请求服务器失败, 请重试") : message);
}

RQError RQError::errorWithErrorInf(const QString &message)
{
    return errorWithCode(-1, message);
}

QString RQError::networkMessageForCode(int code)
{
    switch (code) {
    case -1009:
        return QStringLiteral("当前网络状况不佳，请检查网络设置");
    case -1001:
        return QStringLiteral("请求超时，请检查网络设置");
    default:
        return QStringLiteral("请求服务器失败, 请重试");
    }
}

RQError RQError::errorWithNetworkErrorCode(int code)
{
    return errorWithCode(code, networkMessageForCode(code));
}
