#pragma once

#include "PjPhoto.h"

#include <QSize>
#include <QWidget>

class QLabel;

// The translucent black bar with a photo's caption in white, centred text along the bottom of
// a browser page. Taps go through it to the photo.
class PjCaptionView : public QWidget
{
    Q_OBJECT
public:
    explicit PjCaptionView(const PjPhotoPtr &photo, QWidget *parent = nullptr);

    // The width kept; the height of the caption wrapped at width − 20, plus 20.
    QSize sizeThatFits(const QSize &size) const;
    QLabel *label() const { return m_label; }
    PjPhotoPtr photo() const { return m_photo; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupCaption();

    PjPhotoPtr m_photo;
    QLabel *m_label = nullptr;
};
