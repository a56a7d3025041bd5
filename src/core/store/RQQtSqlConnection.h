#pragma once

#include "RQSqlConnection.h"

#include <QSqlDatabase>

// An SQLite file opened through Qt Sql (the SQL module), under a connection name of its own.
class RQQtSqlConnection : public RQSqlConnection
{
public:
    explicit RQQtSqlConnection(const QString &connectionName);
    ~RQQtSqlConnection() override;

    // Opens the file; false with the reason when it does not open.
    bool open(const QString &filePath, bool readOnly, QString *failure);

    bool transaction() override;
    bool commit() override;
    bool rollback() override;
    QString lastError() const override;
    std::unique_ptr<RQSqlQuery> query() override;

private:
    QSqlDatabase database() const;

    QString m_connectionName;
};
