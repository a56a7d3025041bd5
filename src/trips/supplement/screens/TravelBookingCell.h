#pragma once

#include <QWidget>

// One tile of the booking grid: the picture of a booking kind (1 flight, 2 hotel, 4 car,
// 8 train, 16 supplementary item) with its name.
class TravelBookingCell : public QWidget
{
    Q_OBJECT
public:
    explicit TravelBookingCell(QWidget *parent = nullptr);

    qint64 type() const { return m_type; }
    // Another kind keeps the picture the tile has.
    void setType(qint64 type);
    // The picture's name ("机票", "酒店", "汽车", "火车票", "补单").
    QString imageName() const { return m_imageName; }
    QString title() const { return m_title; }
    static QString imageNameWithType(qint64 type);

signals:
    void tapped(qint64 type);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qint64 m_type = 0;
    QString m_imageName;
    QString m_title;
    QString m_iconName;
};
