/*
 * Completes the hotel search parameters and flattens them into form fields. Call
 * completeForRequest before formParameters, as the non-const request in MultiHotelsList does, or
 * the form lacks the user's identity.
 */
#include "MultiHotelsParametric.h"

#include "UserInfo.h"

#include <QJsonObject>

TVX_REGISTER_RECORD(MultiHotelsParametric)

void MultiHotelsParametric::completeForRequest()
{
    // With nobody signed in, the defaults of an empty UserInfo overwrite the four identity fields.
    const UserInfo user = UserInfo::userInfo().value_or(UserInfo());
    deptid = user.depatementId;
    rankid = user.rank;
    corpid = user.corpid;
    loginname = user.loginnameValue();
    // Only a null distance is filled in; an empty one counts as chosen and stays.
    if (distance.isNull() && !latitude.isEmpty() && !longitude.isEmpty())
        distance = QStringLiteral("3");
}

QVariantMap MultiHotelsParametric::formParameters() const
{
    QVariantMap form;
    const QMetaObject *meta = &staticMetaObject;
    // Starting at propertyOffset leaves out properties inherited from the base class.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.readOnGadget(this);
        if (value.metaType().id() == QMetaType::QString) {
            if (value.toString().isNull())
                continue;
            form.insert(QString::fromLatin1(property.name()), value.toString());
        } else {
            // Numbers have no null state and are sent even at their defaults, such as pageNo "1"
            // and searchType "0".
            form.insert(QString::fromLatin1(property.name()), value.toString());
        }
    }
    return form;
}

#include "moc_MultiHotelsParametric.cpp"
