#include "DemoSessionStore.h"

#include <QRandomGenerator>

QString DemoSessionStore::issue(const QString &loginName, const QString &corpId)
{
    QString token;
    do {
        const quint64 high = QRandomGenerator::global()->generate64();
        const quint64 low = QRandomGenerator::global()->generate64();
        token = QStringLiteral("%1%2").arg(high, 16, 16, QLatin1Char('0')).arg(low, 16, 16, QLatin1Char('0'));
    } while (m_sessions.contains(token));
    Session session;
    session.token = token;
    session.loginName = loginName;
    session.corpId = corpId;
    session.issuedAt = QDateTime::currentDateTimeUtc();
    m_sessions.insert(token, session);
    m_order.append(token);
    return token;
}

const DemoSessionStore::Session *DemoSessionStore::find(const QString &token) const
{
    const auto it = m_sessions.constFind(token);
    return it == m_sessions.cend() ? nullptr : &it.value();
}

bool DemoSessionStore::setState(const QString &token, State state)
{
    const auto it = m_sessions.find(token);
    if (it == m_sessions.end())
        return false;
    it->state = state;
    return true;
}

void DemoSessionStore::expireAll()
{
    for (Session &session : m_sessions) {
        if (session.state == State::Active)
            session.state = State::Expired;
    }
}

void DemoSessionStore::clear()
{
    m_sessions.clear();
    m_order.clear();
}

QString DemoSessionStore::renew(const QString &expiredToken)
{
    QString token = expiredToken;
    // Follow earlier renewals to the newest session of the chain.
    for (int guard = 0; guard < 1000; ++guard) {
        const Session *session = find(token);
        if (!session)
            return {};
        if (session->renewedToken.isEmpty())
            break;
        token = session->renewedToken;
    }
    const Session newest = *find(token);
    if (newest.state == State::Active)
        return newest.token;
    if (newest.state != State::Expired)
        return {}; // the replacement was ended or made invalid since
    const QString renewed = issue(newest.loginName, newest.corpId);
    m_sessions[token].renewedToken = renewed;
    return renewed;
}
