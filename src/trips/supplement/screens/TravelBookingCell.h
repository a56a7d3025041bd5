#pragma once

#include <QWidget>

class QLabel;

// One tile of the booking grid: the picture of a booking kind (1 flight, 2 hotel, 4 car,
// 8 train, 16 supplementary item), filling the tile.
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
    QLabel *imageView() const { return m_imageView; }
    static QString imageNameWithType(qint64 type);

signals:
    void tapped(qint64 type);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qint64 m_type = 0;
    QString m_imageName;
    QLabel *m_imageView = nullptr;
};
