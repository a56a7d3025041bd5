#pragma once

#include <QObject>
#include <QString>
#include <memory>

class RQSqlConnection;

// What the SQL module gives the local store: SQLite files opened through Qt Sql, which the
// executable does not link (RQSqlModule loads it when the store is first opened).
class RQSqlEngine
{
public:
    virtual ~RQSqlEngine() = default;

    // The file opened (created unless read-only); null with the reason when it does not open.
    virtual std::unique_ptr<RQSqlConnection> open(const QString &filePath, bool readOnly, QString *failure) = 0;
};

#define RQSqlEngine_iid "com.torvex.RQSqlEngine/1.0"
Q_DECLARE_INTERFACE(RQSqlEngine, RQSqlEngine_iid)
