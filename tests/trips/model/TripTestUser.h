#pragma once

#include <QDateTime>
#include <QString>

// Signs a user in without a server (the record is stored as a login would store it).
void signInTripUser(const QString &loginName, const QString &idCard = QStringLiteral("310101199001011234"));
// Pins both clocks: the server's last reply time and the device's "now".
void pinClocks(const QDateTime &moment);
void unpinClocks();
