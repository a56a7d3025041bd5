#pragma once

#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

// A 32 × 32 map mark that plays its pictures in a loop, half a second each, without end.
class CustomAnnotationView : public QWidget
{
    Q_OBJECT
public:
    explicit CustomAnnotationView(QWidget *parent = nullptr);

    // Stops a running animation and starts one over these pictures.
    void setAnnotationImages(const QList<QImage> &images);
    const QList<QImage> &annotationImages() const { return m_annotationImages; }

    // One cycle over all pictures, in milliseconds; 0 with no pictures.
    int animationDuration() const { return int(m_annotationImages.size()) * kFrameMs; }
    bool isAnimating() const { return m_timer.isActive(); }
    int currentFrame() const { return m_frame; }

    static constexpr int kFrameMs = 500;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QImage> m_annotationImages;
    QTimer m_timer;
    int m_frame = 0;
};
