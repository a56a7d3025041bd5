#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

// A single-choice list in an alert box with a cancel and a confirm button below it. Setting a
// non-empty list preselects its first row.
class RQAlertTableView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 40;

    explicit RQAlertTableView(QWidget *parent = nullptr);

    QStringList dataSource() const { return m_dataSource; }
    void setDataSource(const QStringList &titles);
    // The highlighted row; -1 when the list is empty.
    int selectIndex() const;

    QListWidget *tableView() const { return m_tableView; }
    QPushButton *cancleBtn() const { return m_cancleBtn; }
    QPushButton *confirmBtn() const { return m_confirmBtn; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_dataSource;
    QListWidget *m_tableView = nullptr;
    QPushButton *m_cancleBtn = nullptr;
    QPushButton *m_confirmBtn = nullptr;
    QWidget *m_titleLabel = nullptr;
};
