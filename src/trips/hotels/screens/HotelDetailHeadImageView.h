#pragma once

#include <QAbstractButton>
#include <QPixmap>

// The hotel header's photo: a picture drawn to fill the view (cut, never squeezed) that takes
// taps like a button, so a pull that starts on it is no tap.
class HotelDetailHeadImageView : public QAbstractButton
{
    Q_OBJECT
public:
    explicit HotelDetailHeadImageView(QWidget *parent = nullptr);

    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
};
