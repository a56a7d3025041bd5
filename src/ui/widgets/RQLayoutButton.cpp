/*
 * Repositions what the base class has laid out: the base call supplies the title size, the current
 * state's pixmap supplies the image size, and the style picks the places for both.
 */
#include "RQLayoutButton.h"

#include "RQColor.h"
#include "RQFont.h"

namespace {
// The gap between image and title. Centring leaves it out, as the arrangement always has.
constexpr double kLayoutButtonGap = 5;
} // namespace

RQLayoutButton::RQLayoutButton(QWidget *parent) : RQBaseButton(parent) {}

RQLayoutButton *RQLayoutButton::buttonWithType(qint64, QWidget *parent)
{
    auto *button = new RQLayoutButton(parent);
    button->setTitleColor(RQColor::blackColor(), Normal);
    button->setTitleFont(RQFont::systemFontOfSize(15));
    button->setExclusiveTouch(true);
    return button;
}

void RQLayoutButton::setStyle(qint64 style)
{
    m_style = style;
    update();
}

void RQLayoutButton::layoutRects(QRectF *imageOut, QRectF *titleOut) const
{
    QRectF image, title;
    RQBaseButton::layoutRects(&image, &title);

    const QPixmap pixmap = imageForState(currentState());
    const QSizeF imageSize = pixmap.isNull() ? QSizeF(0, 0) : pixmap.deviceIndependentSize();
    const double iw = imageSize.width(), ih = imageSize.height();
    const double W = width(), H = height();
    const double tw = title.width(), th = title.height();

    switch (m_style) {
    case ImageAboveTitle:
        // In a 100 x 60 button, a 20 x 20 image and a 40 x 15 title start at y 12.5 and 37.5, so
        // the pair sits 2.5 below centre because the gap is not counted.
        image = QRectF((W - iw) / 2, (H - ih - th) / 2, iw, ih);
        title = QRectF((W - tw) / 2, image.bottom() + kLayoutButtonGap, tw, th);
        break;
    case ImageLeftEdge:
        image = QRectF(0, (H - ih) / 2, iw, ih);
        title = QRectF(image.right() + kLayoutButtonGap, (H - th) / 2, tw, th);
        break;
    case TitleLeftEdge:
        // The title gets all the width that image and gap leave, not its own, so the image ends
        // exactly at the right edge.
        title = QRectF(0, (H - th) / 2, W - iw - kLayoutButtonGap, th);
        image = QRectF(title.right() + kLayoutButtonGap, (H - ih) / 2, iw, ih);
        break;
    case ImagePinnedRight:
        image = QRectF(W - 10 - iw, (H - ih) / 2, iw, ih);
        // Same title position as in TitleThenImage: half the image width left of centre, although
        // the image is pinned elsewhere.
        title = QRectF((W - tw - iw) / 2, (H - th) / 2, tw, th);
        break;
    case TitleThenImage:
        title = QRectF((W - tw - iw) / 2, (H - th) / 2, tw, th);
        image = QRectF(title.right() + kLayoutButtonGap, (H - ih) / 2, iw, ih);
        break;
    default:
        break;
    }
    if (imageOut)
        *imageOut = image;
    if (titleOut)
        *titleOut = title;
}

#include "moc_RQLayoutButton.cpp"
