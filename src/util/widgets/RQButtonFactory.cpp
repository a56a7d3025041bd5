/*
 * Builds ready-configured RQBaseButton objects and hands them back without a parent, so the caller
 * must place and own them. Except for buttonFont, the makers get their button from makeButton,
 * which fixes exclusive touch and geometry, and then add images, titles, colours and insets. Small
 * helpers write the same value into the normal and the highlighted entry, or apply the shared
 * corner look. Makers that work out an inset do it once from the frame and image given, so a later
 * resize or new image leaves that inset as it was. No state is kept between calls.
 */
#include "RQButtonFactory.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>

namespace {

using State = RQBaseButton::State;
constexpr unsigned kNormal = RQBaseButton::Normal;
constexpr unsigned kHighlighted = RQBaseButton::Highlighted;

// The widget geometry holds whole pixels, while callers that compute insets or child positions go
// on using the fractional frame they were given.
RQBaseButton *makeButton(const QRectF &frame)
{
    auto *button = new RQBaseButton;
    button->setExclusiveTouch(true);
    button->setGeometry(frame.toRect());
    return button;
}

// Fills two separate state entries. A caller that later replaces only the normal title still gets
// the old one while the button is pressed, because the exact highlighted entry is looked up before
// the normal one.
void setBoth(RQBaseButton *button, const QString &title)
{
    button->setTitle(title, kNormal);
    button->setTitle(title, kHighlighted);
}

void setBothColor(RQBaseButton *button, const QColor &color)
{
    button->setTitleColor(color, kNormal);
    button->setTitleColor(color, kHighlighted);
}

// An empty name leaves the background entries untouched instead of storing a null pixmap. The
// image is fetched once and used for both states.
void setBothBackground(RQBaseButton *button, const QString &imageName)
{
    if (imageName.isEmpty())
        return;
    const QPixmap image = RQImage::pixmapNamed(imageName);
    button->setBackgroundImage(image, kNormal);
    button->setBackgroundImage(image, kHighlighted);
}

void rounded(RQBaseButton *button)
{
    button->setCornerRadius(4);
    button->setMasksToBounds(true);
}

// Leaves the button's own title and image unset and lays two child labels over it instead.
// Changing the text later therefore means finding the child label, by object name or by its tag
// property; setTitle on the button does not reach it.
RQBaseButton *upImageDownTitle(const QRectF &frame, const QString &imageName, const QString &title)
{
    RQBaseButton *button = makeButton(frame);
    const QPixmap image = RQImage::pixmapNamed(imageName);
    // Uses the size in layout units, not raw pixels: a 60 pixel wide image with a device pixel
    // ratio of 2 counts as 30. A missing image counts as 0 x 0, which moves the title up to y = 5.
    const QSizeF imageSize = image.isNull() ? QSizeF(0, 0) : image.deviceIndependentSize();
    auto *imageView = new QLabel(button);
    imageView->setObjectName(QStringLiteral("upImageView"));
    imageView->setPixmap(image);
    imageView->setScaledContents(true);
    // Centred horizontally, 5 below the top. In a frame 80 wide, a 30 x 30 image starts at x = 25
    // and ends at y = 35, where the title strip of height 20 begins. An image wider than the frame
    // gets a negative x and is cut off equally on both sides.
    imageView->setGeometry(QRectF((frame.width() - imageSize.width()) / 2, 5, imageSize.width(), imageSize.height()).toRect());
    // Mouse events must pass through both labels, or a press on the image or the text would not
    // reach the button beneath.
    imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *label = new QLabel(title, button);
    label->setObjectName(QStringLiteral("downTitleLabel"));
    label->setProperty("tag", RQButtonFactory::kUpImageTitleTag);
    label->setGeometry(QRectF(0, 5 + imageSize.height(), frame.width(), 20).toRect());
    label->setAlignment(Qt::AlignCenter);
    label->setFont(RQFont::systemFontOfSize(14));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(153, 153, 153));
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return button;
}

} // namespace

// Only normal entries are set; the pressed state falls back to them, so a later change of the
// normal image shows in both states.
RQBaseButton *RQButtonFactory::buttonWithImage(const QString &imageName)
{
    RQBaseButton *button = makeButton(QRectF(0, 0, 44, 44));
    if (!imageName.isEmpty())
        button->setImage(RQImage::pixmapNamed(imageName), kNormal);
    button->setTitleColor(Qt::black, kNormal);
    button->setTitleFont(RQFont::systemFontOfSize(15));
    return button;
}

RQBaseButton *RQButtonFactory::buttonWithTitle(const QString &title, const QString &imageName)
{
    Q_UNUSED(title);
    return buttonWithImage(imageName);
}

RQBaseButton *RQButtonFactory::buttonWithState(const QString &title, const QString &imageName, const QColor &color)
{
    RQBaseButton *button = makeButton(QRectF(0, 0, 50, 30));
    setBothBackground(button, imageName);
    setBoth(button, title);
    setBothColor(button, color);
    button->setTitleFont(RQFont::systemFontOfSize(15));
    return button;
}

RQBaseButton *RQButtonFactory::buttonWithCenterImage(const QString &imageName, const QRectF &frame)
{
    RQBaseButton *button = makeButton(frame);
    if (!imageName.isEmpty()) {
        const QPixmap image = RQImage::pixmapNamed(imageName);
        button->setImage(image, kNormal);
        button->setImage(image, kHighlighted);
    }
    setBothColor(button, Qt::black);
    return button;
}

RQBaseButton *RQButtonFactory::buttonWithImageAndTitle(const QString &imageName, const QString &title)
{
    RQBaseButton *button = makeButton(QRectF(0, 0, 70, 30));
    setBothBackground(button, imageName);
    setBoth(button, title);
    setBothColor(button, Qt::white);
    button->setTitleFont(RQFont::systemFontOfSize(13));
    return button;
}

RQBaseButton *RQButtonFactory::buttonWithImageAndHighlightedImage(const QString &imageName, const QString &highlightedImageName)
{
    RQBaseButton *button = makeButton(QRectF(0, 0, 70, 30));
    // The first name decides for both backgrounds, unlike buttonWithImageFinished, which tests
    // each name by itself.
    if (!imageName.isEmpty()) {
        button->setBackgroundImage(RQImage::pixmapNamed(imageName), kNormal);
        button->setBackgroundImage(RQImage::pixmapNamed(highlightedImageName), kHighlighted);
    }
    setBothColor(button, Qt::white);
    return button;
}

// The first image is the resting background and the second the one shown while pressed. The
// selected state gets no entry of its own, so it falls back to the normal image.
RQBaseButton *RQButtonFactory::buttonWithImageFinished(const QString &title, const QString &selectedImageName,
                                                       const QString &unselectedImageName)
{
    RQBaseButton *button = makeButton(QRectF(0, 0, 70, 30));
    if (!selectedImageName.isEmpty())
        button->setBackgroundImage(RQImage::pixmapNamed(selectedImageName), kNormal);
    if (!unselectedImageName.isEmpty())
        button->setBackgroundImage(RQImage::pixmapNamed(unselectedImageName), kHighlighted);
    setBoth(button, title);
    setBothColor(button, Qt::white);
    button->setTitleShadowColor(RQColor::darkGrayColor(), kNormal);
    button->setTitleShadowColor(RQColor::darkGrayColor(), kHighlighted);
    button->setTitleShadowOffset(QPointF(0, -0.5));
    button->setTitleFont(RQFont::boldSystemFontOfSize(28));
    return button;
}

RQBaseButton *RQButtonFactory::buttonWithImageTitle(const QString &imageName, const QString &title, const QRectF &frame)
{
    RQBaseButton *button = makeButton(frame);
    button->setTitleFont(RQFont::UIFontOfSize(17));
    button->setTitleNumberOfLines(0);
    button->setTitle(title, kNormal);
    button->setTitleColor(Qt::black, kNormal);
    const QPixmap image = RQImage::pixmapNamed(imageName);
    button->setImage(image, kNormal);
    button->setImage(image, kHighlighted);
    const double W = frame.width();
    // Both widths are measured from the current layout, so font, line limit, title and image have
    // to be set before this point.
    const double IW = button->imageRect().width();
    const double TW = button->titleRect().width();
    // The left inset is negative and pulls the image left by the free width plus 15. With W = 200,
    // IW = 20 and TW = 80 it is -(200 - 20 - 80 + 15) = -115.
    button->setImageEdgeInsets(RQEdgeInsets{2, -(W - IW - TW + 15), 3, 5});
    return button;
}

RQBaseButton *RQButtonFactory::buttonWithTitleImage(const QString &imageName, const QString &title, const QRectF &frame)
{
    RQBaseButton *button = makeButton(frame);
    const QPixmap image = RQImage::pixmapNamed(imageName);
    button->setImage(image, kNormal);
    button->setTitle(title, kNormal);
    button->setTitleColor(Qt::black, kNormal);
    button->setTitleFont(RQFont::systemFontOfSize(14));
    button->setContentHorizontalAlignment(RQBaseButton::HorizontalAlignment::Left);
    const double imageWidth = image.isNull() ? 0 : image.deviceIndependentSize().width();
    // Left alignment makes the inset count from the left edge. For a frame 200 wide and an image
    // 20 wide it is 200 - 25 = 175, so the image ends at 195, 5 short of the right edge.
    button->setImageEdgeInsets(RQEdgeInsets{0, frame.width() - (imageWidth + 5), 0, 0});
    return button;
}

RQBaseButton *RQButtonFactory::upImageDownTitleButtonWithFrame(const QRectF &frame, const QString &imageName, const QString &title)
{
    return upImageDownTitle(frame, imageName, title);
}

RQBaseButton *RQButtonFactory::buttonWithUpImageNextTilte(const QString &imageName, const QString &title, const QRectF &frame)
{
    return upImageDownTitle(frame, imageName, title);
}

RQBaseButton *RQButtonFactory::buttonWithComments(const QRectF &frame)
{
    RQBaseButton *button = makeButton(frame);
    button->setTitle(QStringLiteral("我也说一句..."), kNormal);
    button->setTitleColor(RQColor::grayColor(), kNormal);
    button->setTitleEdgeInsets(RQEdgeInsets{0, 5, 0, 0});
    button->setContentHorizontalAlignment(RQBaseButton::HorizontalAlignment::Left);
    button->setTitleFont(RQFont::UIFontOfSize(17));
    rounded(button);
    button->setBorderWidth(0.5);
    button->setBorderColor(QColor(220, 220, 220));
    return button;
}

RQBaseButton *RQButtonFactory::buttonWithFillet(const QString &title, const QRectF &frame)
{
    RQBaseButton *button = makeButton(frame);
    setBoth(button, title);
    button->setTitleFont(RQFont::UIFontOfSize(17));
    rounded(button);
    return button;
}

RQBaseButton *RQButtonFactory::buttonWithFillet(const QString &title, const QRectF &frame, const QColor &titleColor, int alignment)
{
    RQBaseButton *button = makeButton(frame);
    setBoth(button, title);
    setBothColor(button, titleColor);
    rounded(button);
    using A = RQBaseButton::HorizontalAlignment;
    // Values other than 1, 2 and 3 fall through to centre, so 0, -1 and 7 all give a centred
    // title.
    const A mode = alignment == 1 ? A::Left : alignment == 2 ? A::Right : alignment == 3 ? A::Fill : A::Center;
    button->setContentHorizontalAlignment(mode);
    if (alignment == 1)
        button->setTitleEdgeInsets(RQEdgeInsets{0, 10, 0, 0});
    return button;
}

RQBaseButton *RQButtonFactory::buttonWithFillet(const QString &imageName, const QString &title, const QRectF &frame)
{
    RQBaseButton *button = makeButton(frame);
    setBothBackground(button, imageName);
    setBoth(button, title);
    button->setTitleFont(RQFont::UIFontOfSize(17));
    rounded(button);
    return button;
}

// No geometry is set here, so the caller has to size the button. Screen classes other than 3 and 4
// take the size 15 font.
RQBaseButton *RQButtonFactory::buttonFont()
{
    auto *button = new RQBaseButton;
    button->setExclusiveTouch(true);
    const qint64 screenClass = RQFont::screenClass();
    button->setTitleFont(RQFont::systemFontOfSize(screenClass == 4 ? 19 : screenClass == 3 ? 17 : 15));
    button->setFillColor(QColor(255, 154, 20));
    return button;
}
