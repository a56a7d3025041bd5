#pragma once

#include "DemoBackend.h"

#include <QString>
#include <memory>

// A demo back end on a free loopback port with the request road pointed at it, and the
// sign-in of a demo employee as the login screen would leave it (user record + credentials).
class DemoSession
{
public:
    DemoSession();
    ~DemoSession();

    bool isListening() const { return m_backend && m_backend->isListening(); }
    DemoBackend &backend() { return *m_backend; }

    // Signs in the account and stores its user record and credentials; answers the token.
    QString signIn(const QString &loginName = QStringLiteral("demo"), const QString &password = QStringLiteral("demo123"));
    // The stored user's token now.
    static QString currentToken();
    static void signOut();

    // A bill of the demo employee's waiting for the approvers, as the bill desk files it; answers
    // its main id.
    QString fileApprovingBill(const QString &amount = QStringLiteral("860.00"));

private:
    std::unique_ptr<DemoBackend> m_backend;
};
