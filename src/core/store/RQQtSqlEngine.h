#pragma once

#include "RQSqlEngine.h"

#include <QObject>

// The SQL module's root object: SQLite files on Qt Sql.
class RQQtSqlEngine : public QObject, public RQSqlEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RQSqlEngine_iid)
    Q_INTERFACES(RQSqlEngine)
public:
    std::unique_ptr<RQSqlConnection> open(const QString &filePath, bool readOnly, QString *failure) override;
};
