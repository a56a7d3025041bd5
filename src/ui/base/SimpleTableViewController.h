#pragma once

#include <QWidget>

class RQTableView;

// A plain screen that is one list filling its view.
class SimpleTableViewController : public QWidget
{
    Q_OBJECT
public:
    explicit SimpleTableViewController(QWidget *parent = nullptr);

    RQTableView *tableView() const { return m_tableView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    RQTableView *m_tableView = nullptr;
};
