#pragma once

#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class BaseTableViewCell;
class QLabel;
class QScrollArea;
class RQBaseButton;
class RQTableView;

// The rows, title and the two buttons that the bottom option panels share: a plain list with one
// 15-point row per option, no highlight on a tap; a chosen option carries the check mark and its
// name in the blue fill colour. A tap on a row tells the owner, who redraws the marks. The list
// scrolls when the panel is shorter than its rows; the two buttons share the foot, 15 points
// apart.
class RQOptionPanelRows : public QWidget, public RQTableViewDataSource, public RQTableViewDelegate
{
    Q_OBJECT
public:
    RQOptionPanelRows(double rowHeight, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    RQBaseButton *confirmButton() const { return m_confirmButton; }
    RQBaseButton *canceButton() const { return m_canceButton; }
    // The rows shown, in order.
    QList<BaseTableViewCell *> rows() const;
    RQTableView *tableView() const { return m_tableView; }
    QScrollArea *rowsArea() const;

    // Rebuilds the rows: names and which are checked.
    void setRows(const QStringList &names, const QList<bool> &checked);
    double rowHeight() const { return m_rowHeight; }

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

signals:
    void rowTapped(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The panel's own colour (its palette's window colour) around the list and the buttons.
    void paintEvent(QPaintEvent *event) override;

private:
    double m_rowHeight = 40;
    QLabel *m_titleLabel = nullptr;
    RQBaseButton *m_confirmButton = nullptr;
    RQBaseButton *m_canceButton = nullptr;
    RQTableView *m_tableView = nullptr;
    QStringList m_names;
    QList<bool> m_checked;
};
