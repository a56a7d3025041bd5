#pragma once

#include "RQBaseButton.h"

// A button that arranges its image and title in one of five ways: 0 image above the title,
// 1 image at the left edge with the title after it, 2 title at the left edge with the image
// after it, 3 title centred with the image pinned 10 points from the right edge, 4 title and
// image centred as a pair. Other values keep the usual side-by-side layout.
class RQLayoutButton : public RQBaseButton
{
    Q_OBJECT
public:
    enum Arrangement : qint64 {
        ImageAboveTitle = 0,
        ImageLeftEdge = 1,
        TitleLeftEdge = 2,
        ImagePinnedRight = 3,
        TitleThenImage = 4,
    };

    explicit RQLayoutButton(QWidget *parent = nullptr);

    // A black 15-point title and exclusive touch. This platform has one button kind, so the
    // type changes nothing else.
    static RQLayoutButton *buttonWithType(qint64 type = 0, QWidget *parent = nullptr);

    qint64 style() const { return m_style; }
    // Only stores the arrangement; the next layout applies it.
    void setStyle(qint64 style);

protected:
    void layoutRects(QRectF *image, QRectF *title) const override;

private:
    qint64 m_style = ImageAboveTitle;
};
