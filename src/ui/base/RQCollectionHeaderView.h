#pragma once

#include <QWidget>

class QLabel;

// The section header of a grid: one label along its height, the group's name.
class RQCollectionHeaderView : public QWidget
{
    Q_OBJECT
public:
    explicit RQCollectionHeaderView(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_headLabel = nullptr;
};
