#pragma once

#include <QString>

// The older form of a travel-standard check result.
class RQCheckResultOld
{
public:
    qint64 index = 0;
    qint64 result = 0;
    qint64 type = 0;
    QString msg;
};
