#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class TripRemindViewDataSource;

// The strip of coming trips: one tappable item per reminder, named by its trip types.
class TripRemindView : public QWidget
{
    Q_OBJECT
public:
    explicit TripRemindView(QWidget *parent = nullptr);

    void setDataSource(TripRemindViewDataSource *dataSource) { m_dataSource = dataSource; }
    // Rebuilds the items from the data source.
    void updateViews();
    QList<QPushButton *> items() const { return m_items; }

    // "机票 / 酒店 ..." for the type bits of a reminder.
    static QString textOfType(qint64 type);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutItems();

    TripRemindViewDataSource *m_dataSource = nullptr;
    QList<QPushButton *> m_items;
};
