#pragma once

#include <QStringList>
#include <QWidget>

// The side index of the city picker: one entry per section mark and letter along the right
// edge; a tap (or a drag over it) tells which entry it is on.
class RQCityIndexBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBarWidth = 20;

    explicit RQCityIndexBar(QWidget *parent = nullptr);

    QStringList titles() const { return m_titles; }
    void setTitles(const QStringList &titles);
    // The entry at a point of the bar, -1 for none.
    int indexAt(const QPoint &point) const;
    QRect rectForIndex(int index) const;

signals:
    void indexTapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    double entryHeight() const;

    QStringList m_titles;
    int m_lastIndex = -1;
};
