#pragma once

#include <QString>

class RQSqlEngine;

// The SQL module, loaded when the local store is first opened.
class RQSqlModule
{
public:
    static inline const QString ModuleName = QStringLiteral("torvex_sql");

    // Null where the module is missing or does not load (reason says why).
    static RQSqlEngine *engine(QString *reason = nullptr);
};
