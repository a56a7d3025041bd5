#pragma once

#include "PresentView.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"

#include <QPointer>
#include <QStringList>

class QLabel;
class RQActionSheetDelegate;
class RQTableView;

// The single-choice list panel: an optional title row above one 40-point row per text, the
// marked row in blue with a check mark. A tapped row closes the sheet, then is reported to the
// delegate, once.
class RQActionSheet : public PresentView, public RQTableViewDataSource, public RQTableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 40;

    explicit RQActionSheet(const QRect &frame, QWidget *parent = nullptr);
    // Sized for the rows (and a title row when a title is given, even an empty one), at most
    // half the screen high; a sheet that high scrolls.
    RQActionSheet(const QString &title, const QStringList &items, QWidget *parent = nullptr);

    // The height the sheet takes for the rows, in points.
    static double sheetHeight(const QString &title, qsizetype itemCount);

    RQTableView *tableView() const { return m_tableView; }
    QStringList dataShource() const { return m_dataShource; }
    void setDataShource(const QStringList &rows);
    QLabel *titleLabel() const { return m_titleLabel; }
    // An empty or null title changes nothing.
    void setTitle(const QString &title);
    RQActionSheetDelegate *delegate() const { return m_delegate; }
    void setDelegate(RQActionSheetDelegate *delegate) { m_delegate = delegate; }
    qint64 selectIndex() const { return m_selectIndex; }
    void setSelectIndex(qint64 index);
    // The marked row's text, or null when no row is marked.
    QString content() const;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    RQTableView *m_tableView = nullptr;
    QStringList m_dataShource;
    QLabel *m_titleLabel = nullptr;
    RQActionSheetDelegate *m_delegate = nullptr;
    qint64 m_selectIndex = 0;
};
