/*
 * Registers the test records and defines a setter that maps another record while it runs.
 */
#include "TestRecords.h"

#include <QJsonObject>

TVX_REGISTER_RECORD(TestLeafEntity)
TVX_REGISTER_RECORD(TestParentEntity)
TVX_REGISTER_RECORD(TestLeafEntityList)
TVX_REGISTER_RECORD(TestRowsEntity)
TVX_REGISTER_RECORD(TestNumbersEntity)
TVX_REGISTER_RECORD(TestEchoEntity)

void TestEchoEntity::setLabel(const QString &label)
{
    // "inner" does not match this prefix, so the nested mapping stops after one level.
    if (label.startsWith(QLatin1String("outer"))) {
        TestEchoEntity inner;
        inner.mapJsonDictionary(QJsonObject{{QStringLiteral("label"), QStringLiteral("inner")}});
        innerLabel = inner.label();
    }
    // Stored only after the nested mapping, which must leave the referenced text unchanged.
    m_label = label;
}

#include "moc_TestRecords.cpp"
