#pragma once

#include <QWidget>

// The white balloon of the arrow popup menu with its downward tail; the rows lie on it.
class RQAlertPopMainView : public QWidget
{
    Q_OBJECT
public:
    // The balloon's extra height below the rows, taken by the tail.
    static constexpr int kTailHeight = 6;

    explicit RQAlertPopMainView(QWidget *parent = nullptr);
    static RQAlertPopMainView *popMainViewWithRowCount(quint64 rowCount);

protected:
    void paintEvent(QPaintEvent *event) override;
};
