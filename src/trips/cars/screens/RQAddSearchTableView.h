#pragma once

#include <QPoint>

#include "MapPoi.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"

#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class RQTableView;

// The keyword results of the address picker laid over it: one row per place, and "无结果" inside
// the list when the owner says so. A tap picks the place; dragging the list tells the owner.
class RQAddSearchTableView : public QWidget, public RQTableViewDataSource, public RQTableViewDelegate
{
    Q_OBJECT
public:
    explicit RQAddSearchTableView(QWidget *parent = nullptr);

    // None shows no rows.
    std::optional<QList<MapPoi>> dataSource;
    std::optional<MapPoi> selectPoi;

    RQTableView *tableView() const { return m_tableView; }
    QLabel *descLabel() const { return m_descLabel; }

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

signals:
    void searchTableViewDidSelectPoi(const MapPoi &poi);
    void searchTableViewBeginDragging();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RQTableView *m_tableView = nullptr;
    QLabel *m_descLabel = nullptr;
    QPoint m_pressAt;
    bool m_dragging = false;
};
