#pragma once

#include <QMetaType>
#include <QString>

// The application's error value: a code and a message. As the server protocol's callers expect,
// the error's domain and its description are both the message text.
class RQError
{
public:
    RQError() = default;
    RQError(int code, const QString &message) : m_code(code), m_message(message) {}

    // An error with that code; a null message gives "请求服务器失败, 请重试".
    static RQError errorWithCode(int code, const QString &message);
    // errorWithCode with code -1.
    static RQError errorWithErrorInf(const QString &message);
    // The network message of a platform network code: -1009, -1001, or any other.
    static RQError errorWithNetworkErrorCode(int code);
    static QString networkMessageForCode(int code);

    bool isNull() const { return m_code == 0 && m_message.isNull(); }
    int code() const { return m_code; }
    QString domain() const { return m_message; }
    QString localizedDescription() const { return m_message; }

    bool operator==(const RQError &other) const = default;

private:
    int m_code = 0;
    QString m_message;
};

Q_DECLARE_METATYPE(RQError)
