#pragma once

#include <QString>
#include <memory>

class RQSqlQuery;

// An open SQLite file, made by the SQL module (RQSqlEngine). Deleting it closes the file; the
// statements made on it are deleted before it.
class RQSqlConnection
{
public:
    virtual ~RQSqlConnection() = default;

    virtual bool transaction() = 0;
    virtual bool commit() = 0;
    virtual bool rollback() = 0;
    virtual QString lastError() const = 0;
    virtual std::unique_ptr<RQSqlQuery> query() = 0;
};
