#pragma once

#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class RQTableView;

// Alert content that offers a short list of texts to pick one from: a check mark on the chosen
// row, and cancel and confirm buttons whose actions the owner sets. The owner reads selectIndex
// when confirm is tapped.
class RQAlertTableView : public QWidget, public RQTableViewDataSource, public RQTableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 40;
    // Rows shown before the list scrolls.
    static constexpr int kVisibleRows = 6;
    static constexpr int kButtonHeight = 44;
    static constexpr int kTitleHeight = 50;

    explicit RQAlertTableView(QWidget *parent = nullptr);

    QStringList dataSource() const { return m_dataSource; }
    // A non-empty list marks its first row. An empty one leaves selectIndex as it was.
    void setDataSource(const QStringList &dataSource);
    RQTableView *tableView() const { return m_tableView; }
    QPushButton *cancleBtn() const { return m_cancleBtn; }
    QPushButton *confirmBtn() const { return m_confirmBtn; }
    // A title above the list (none while empty).
    QString title() const;
    void setTitle(const QString &title);
    QLabel *titleLabel() const { return m_titleLabel; }
    qint64 selectIndex() const { return m_selectIndex; }
    void setSelectIndex(qint64 index) { m_selectIndex = index; }

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void awakeFromNib();
    void sizeToRows();

    QStringList m_dataSource;
    RQTableView *m_tableView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_cancleBtn = nullptr;
    QPushButton *m_confirmBtn = nullptr;
    qint64 m_selectIndex = 0;
};
