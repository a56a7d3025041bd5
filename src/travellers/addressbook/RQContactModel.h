#pragma once

#include <QString>
#include <QStringList>

// One person of the address book: the name shown and the phone numbers, cleaned of brackets,
// hyphens and blanks, in the book's order.
class RQContactModel
{
public:
    QString name;
    QStringList telArray;
    qint32 recordID = 0;

    // The name to show or hand back: the name, or "无" without one.
    QString displayName() const;
    // The first number, or "无".
    QString firstTel() const;
};
