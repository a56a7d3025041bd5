#pragma once

#include <QString>

// What the new contact form edits: name, document type as shown, number and mobile number.
class ContactEntity
{
public:
    QString passengername;
    QString idtypeName = QStringLiteral("身份证"); // "身份证", "护照" or "其他"
    QString idnumber;
    QString phonenumber;

    // The server's code of the document type: "0" 身份证, "1" 护照, "2" anything else.
    QString idTypeCode() const;
    // The first failing check in the form's order, or empty when the contact may be saved.
    QString validationMessage() const;
};
