#pragma once

#include <QStringList>
#include <QWidget>

// One column of a phone's picker wheel: rows of text turning past a fixed selection band in the
// middle. A drag turns it and it settles on the nearest row; a tap above or below the band, the
// mouse wheel or the up and down keys move it row by row. Rows outside the enabled range are drawn
// faint and the wheel springs back into the range when it settles on one.
class RQPickerWheel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 36;

    explicit RQPickerWheel(QWidget *parent = nullptr);

    QStringList items() const { return m_items; }
    // Keeps the current row where it can (brought into the new list otherwise); sends nothing.
    void setItems(const QStringList &items);
    int currentIndex() const { return m_current; }
    // Sets the row without a signal, as the program (not the user) moved it.
    void setCurrentIndex(int index);
    // The rows a user may settle on (the whole list while unset).
    void setEnabledRange(int first, int last);
    int firstEnabled() const;
    int lastEnabled() const;

    // The band the chosen row shows in, in the wheel's coordinates.
    QRect selectionBand() const;
    // Where row `index` is drawn now (it may lie outside the wheel).
    QRect rowRect(int index) const;

    QSize sizeHint() const override;

    // Row height (kRowHeight unless set) and the colour of the row in the band (the wheel's own
    // dark grey unless set); rows away from the band fade from it.
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);

signals:
    // The user settled the wheel on another row.
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void settle(int index);
    int boundedIndex(int index) const;

    QStringList m_items;
    int m_rowHeight = kRowHeight;
    QColor m_textColor;
    int m_current = 0;
    int m_first = -1;
    int m_last = -1;
    // Pixels the rows are turned away from the current row while a drag is under way.
    double m_dragOffset = 0;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_dragged = false;
    int m_wheelRemainder = 0;
};
