#pragma once

#include <QWidget>

class QLabel;

// The title row of the action sheet: one label filling the row, dark grey on white.
class QrnSheetHead : public QWidget
{
    Q_OBJECT
public:
    explicit QrnSheetHead(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_headLabel;
};
