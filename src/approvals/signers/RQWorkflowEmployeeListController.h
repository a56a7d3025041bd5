#pragma once

#include "BaseTableViewController.h"

#include <QJsonObject>
#include <QList>

class RQCounterSignedCell;

// The workflow's employee list ("qryWfTaskAllEmp") searched by a typed name, paged 15 at a
// time, with one chosen entry. Nothing is asked until a name is given. Entries are the
// server's dictionaries ("id", "name", "dept_name") as they arrive.
class RQWorkflowEmployeeListController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQWorkflowEmployeeListController(QWidget *parent = nullptr);

    qint64 pageNum() const { return m_pageNum; }
    qint64 pageSize() const { return m_pageSize; }
    QString searchName() const { return m_searchName; }
    const QList<QJsonObject> &dataSource() const { return m_dataSource; }
    const QList<QJsonObject> &selectedArray() const { return m_selectedArray; }

    // A new name starts over at page 1 and asks.
    void searchWithName(const QString &name);
    void requestData();
    void refreshViewBeginRefreshingAction(qint64 action) override;
    // The chosen entries' ids as a JSON array text (an absent id as an empty text).
    QString selectedIdsJson() const;

protected:
    virtual int employeeSection() const = 0;
    void setSearchName(const QString &name) { m_searchName = name; }
    void chooseEmployeeAtRow(int row);
    // Fills a row of the employee section: name, department, the mark on the chosen entry.
    void configureEmployeeCell(RQCounterSignedCell *cell, int row) const;
    virtual void updateListState();

private:
    qint64 m_pageNum = 1;
    qint64 m_pageSize = 15;
    QString m_searchName;
    QList<QJsonObject> m_dataSource;
    QList<QJsonObject> m_selectedArray;
};
