#pragma once

#include "RQCertificateEntity.h"

#include <QImage>
#include <QList>
#include <QString>

// The personal settings page's working copy of the signed-in user's profile. In-place changes
// (nationality, birthday, gender) live here until the server accepts them.
class RQPersonSettingEntity
{
public:
    // Filled from the signed-in user record (empty without one).
    RQPersonSettingEntity();

    QString photoUrl;
    QString userName;
    QString phone;
    QString email;
    QString idCard;
    QString deptName;
    QImage headImage;
    QString firstName;   // English family name
    QString secondName;  // English given name
    QString nationality; // its name
    QString nationalityKey;
    QString gender;
    QString birthday;
    QList<RQCertificateEntity> certificateArray;
    qint64 totalCount = 0;

    // "男" for "M" or "男", "女" for anything else.
    static QString genderText(const QString &gender);
};
