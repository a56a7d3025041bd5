#pragma once

#include "CalendarDay.h"

#include <QLabel>
#include <QWidget>

// One day of a month grid, drawn by its style: the number or its label, the lunar text or the
// begin/end label under it, and the blue circle of a chosen day.
class CalendarCollectionViewCell : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarCollectionViewCell(QWidget *parent = nullptr);

    void setData(const CalendarDay &day);
    void hidden_YES();
    void hidden_NO();

    QWidget *SelectedImageView() const { return m_selectedImageView; }
    QLabel *DateLabel() const { return m_dateLabel; }
    QLabel *LunarCalendar() const { return m_lunarCalendar; }

    // Where the cell sits in the grids.
    int section() const { return m_section; }
    int item() const { return m_item; }
    void setIndex(int section, int item);

    // The circle and the number start this far down; above them the cell is blank.
    static constexpr int kContentTop = 15;
    // How far down from the cell's top the ink of its number (or holiday name) reaches; 0 when the
    // cell shows none. Below it the cell holds only its lunar line.
    int numberBottom() const;

    static QColor orangeColor() { return QColor(255, 128, 0); }
    static QColor redColor() { return QColor(255, 0, 0); }

signals:
    void tapped(int section, int item);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static QRect dateLabelFrame(const QSize &size);

    QWidget *m_selectedImageView = nullptr;
    QLabel *m_dateLabel = nullptr;
    QLabel *m_lunarCalendar = nullptr;
    int m_section = -1;
    int m_item = -1;
    bool m_pressed = false;
};
