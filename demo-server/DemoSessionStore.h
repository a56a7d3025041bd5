#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

// Session tokens handed out at login. A token can be expired (the next request renews it),
// made invalid or ended, so each answer of the session check can be produced on demand.
class DemoSessionStore
{
public:
    enum class State { Active, Expired, Invalid, Ended };

    struct Session {
        QString token;
        QString loginName;
        QString corpId;
        State state = State::Active;
        QString renewedToken; // set once the expired session was renewed
        QDateTime issuedAt;
    };

    QString issue(const QString &loginName, const QString &corpId);
    const Session *find(const QString &token) const;
    bool setState(const QString &token, State state);
    void expireAll();
    void clear();
    QStringList tokens() const { return m_order; }

    // The session that replaces an expired one. Asked again with the same expired token it
    // answers the same replacement, so requests that raced with one stale token agree. Empty
    // when the token is unknown or its replacement was since made invalid or ended.
    QString renew(const QString &expiredToken);

private:
    QHash<QString, Session> m_sessions;
    QStringList m_order;
};
