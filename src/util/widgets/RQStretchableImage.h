#pragma once

#include "RQEdgeInsets.h"

#include <QImage>

class QPainter;

// An image with cap insets: drawn into a larger rectangle, its corners keep their size and only
// the middle stretches.
class RQStretchableImage
{
public:
    RQStretchableImage() = default;
    RQStretchableImage(const QImage &image, const RQEdgeInsets &capInsets) : m_image(image), m_caps(capInsets) {}

    bool isNull() const { return m_image.isNull(); }
    const QImage &image() const { return m_image; }
    const RQEdgeInsets &capInsets() const { return m_caps; }
    // Draws the image stretched into the rectangle (points), corners unscaled.
    void draw(QPainter *painter, const QRectF &target) const;

private:
    QImage m_image;
    RQEdgeInsets m_caps;
};
