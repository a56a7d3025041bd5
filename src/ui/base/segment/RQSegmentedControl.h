#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

// A row of titled segments of which one is selected, drawn in the tint colour: the selected
// segment filled, the others outlined. A tap on another segment selects it and reports the
// change; selecting in code reports nothing.
class RQSegmentedControl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNoSegment = -1;

    explicit RQSegmentedControl(QWidget *parent = nullptr);

    int numberOfSegments() const { return int(m_titles.size()); }
    void removeAllSegments();
    // Inserts a segment before the index (clamped to the ends).
    void insertSegmentWithTitle(const QString &title, int index);
    QString titleForSegmentAtIndex(int index) const;
    void setTitleForSegmentAtIndex(const QString &title, int index);
    // The frame of a segment in the control's coordinates.
    QRect rectForSegmentAtIndex(int index) const;

    int selectedSegmentIndex() const { return m_selected; }
    // Selects a segment (kNoSegment: none); an index beyond the segments selects none.
    void setSelectedSegmentIndex(int index);

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

signals:
    // The user chose another segment.
    void valueChanged(int selectedSegmentIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int segmentAt(const QPoint &position) const;

    QStringList m_titles;
    int m_selected = kNoSegment;
    int m_pressed = kNoSegment;
    QColor m_tint;
    QColor m_background;
    double m_cornerRadius = 3;
};
