#include "RQStretchableImage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

void RQStretchableImage::draw(QPainter *painter, const QRectF &target) const
{
    if (!painter || m_image.isNull())
        return;
    const double s = m_image.devicePixelRatio();
    const QSizeF size = m_image.deviceIndependentSize();
    const double xs[] = {0, m_caps.left, size.width() - m_caps.right, size.width()};
    const double ys[] = {0, m_caps.top, size.height() - m_caps.bottom, size.height()};
    const double xt[] = {target.left(), target.left() + m_caps.left, target.right() - m_caps.right, target.right()};
    const double yt[] = {target.top(), target.top() + m_caps.top, target.bottom() - m_caps.bottom, target.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            QRectF source(xs[col] * s, ys[row] * s, (xs[col + 1] - xs[col]) * s, (ys[row + 1] - ys[row]) * s);
            // Caps of half the image leave no middle: the pixel line where the caps meet stretches,
            // as on the phone.
            if (col == 1 && source.width() <= 0)
                source = QRectF(std::clamp(std::floor(source.left()), 0.0, m_image.width() - 1.0), source.top(), 1, source.height());
            if (row == 1 && source.height() <= 0)
                source = QRectF(source.left(), std::clamp(std::floor(source.top()), 0.0, m_image.height() - 1.0), source.width(), 1);
            const QRectF dest(xt[col], yt[row], xt[col + 1] - xt[col], yt[row + 1] - yt[row]);
            if (source.width() > 0 && source.height() > 0 && dest.width() > 0 && dest.height() > 0)
                painter->drawImage(dest, m_image, source);
        }
    }
}
