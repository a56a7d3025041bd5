#pragma once

#include <QLineF>
#include <QWidget>

class QLabel;

// One row of the sheet list: a label on white with an inset separator (divLine) or a
// full-width one (tableDivLine) along its bottom edge.
class QrnSheetCell : public QWidget
{
    Q_OBJECT
public:
    explicit QrnSheetCell(QWidget *parent = nullptr);

    QLabel *myLabel() const { return m_myLabel; }
    bool divLineVisible() const { return m_divLine; }
    bool tableDivLineVisible() const { return m_tableDivLine; }
    void setShowTableDivLine(bool show);
    // The separator drawn along the bottom edge: the short one starts 15 points in, the
    // full-width one spans the row; null when neither shows.
    QLineF separatorLine() const;
    static constexpr double kDivLineInset = 15;

signals:
    void tapped();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_myLabel;
    bool m_divLine = true;
    bool m_tableDivLine = false;
    bool m_pressed = false;
};
