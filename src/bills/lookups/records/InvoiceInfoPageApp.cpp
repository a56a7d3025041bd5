#include "InvoiceInfoPageApp.h"

#include "RQMoney.h"

#include <QMetaProperty>

TVX_REGISTER_RECORD(InvoiceInfoPageApp)

QString InvoiceInfoPageApp::normalisedAmount(const QString &stored)
{
    const std::optional<RQMoney> amount = RQMoney::fromText(stored.trimmed());
    return amount ? amount->toText() : QStringLiteral("0.00");
}

QVariant InvoiceInfoPageApp::valueForKey(const QString &key) const
{
    const int index = staticMetaObject.indexOfProperty(key.toLatin1().constData());
    if (index < 0 || key.isEmpty())
        return QVariant();
    return staticMetaObject.property(index).readOnGadget(this);
}

bool InvoiceInfoPageApp::setValueForKey(const QString &key, const QVariant &value)
{
    const int index = staticMetaObject.indexOfProperty(key.toLatin1().constData());
    if (index < 0 || key.isEmpty())
        return false;
    return staticMetaObject.property(index).writeOnGadget(this, value);
}

#include "moc_InvoiceInfoPageApp.cpp"
