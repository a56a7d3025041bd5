#pragma once

#include <QString>

// A signed-in user as the login leaves it (user record and credentials), without a server.
namespace apptest {

struct Flags
{
    QString flight = QStringLiteral("0");
    QString hotel = QStringLiteral("0");
    QString car = QStringLiteral("0");
    QString train = QStringLiteral("0");
};

void signIn(const QString &employeeId = QStringLiteral("E1001"), const QString &name = QStringLiteral("张三"),
            const Flags &flags = Flags(), const QString &pushflag = QStringLiteral("P"));
void signOut();

} // namespace apptest
