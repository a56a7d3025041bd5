#pragma once

#include "BaseImageView.h"

#include <QPoint>
#include <QPointF>
#include <QSize>

// One floating picture of the animated guide: a named image at its own size, with an opacity
// and a translation from its frame origin (the translation moves it without changing the
// frame). Touches pass through it to the pages below.
class YbGuideItemView : public BaseImageView
{
    Q_OBJECT
public:
    explicit YbGuideItemView(const QString &imageName, QWidget *parent = nullptr);

    // The image's own size in points; empty when the image is missing.
    static QSize imageSize(const QString &imageName);

    QPoint frameOrigin() const { return m_frameOrigin; }
    void setFrameOrigin(const QPoint &origin);
    QPointF translation() const { return m_translation; }
    void setTranslation(const QPointF &translation);
    double opacity() const { return alpha(); }
    void setOpacity(double opacity) { setAlpha(qBound(0.0, opacity, 1.0)); }

private:
    void place();

    QPoint m_frameOrigin;
    QPointF m_translation;
};
