#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class RQBaseButton;

// Makers of the application's recurring button kinds: frame, images, title, colours and font in
// one call. Every button they make has exclusive touch; the caller owns it (no parent).
class RQButtonFactory
{
public:
    // 44 x 44, the named image (none for an empty name), black title colour, system 15.
    static RQBaseButton *buttonWithImage(const QString &imageName);
    // As buttonWithImage; the title is not applied (callers pass an empty one).
    static RQBaseButton *buttonWithTitle(const QString &title, const QString &imageName);
    // 50 x 30, the named background image, the title in the colour (normal and highlighted).
    static RQBaseButton *buttonWithState(const QString &title, const QString &imageName, const QColor &color);
    // The named image (not background) and a black title colour in normal and highlighted.
    static RQBaseButton *buttonWithCenterImage(const QString &imageName, const QRectF &frame);
    // 70 x 30, the named background image, a white title, system 13.
    static RQBaseButton *buttonWithImageAndTitle(const QString &imageName, const QString &title);
    // 70 x 30, the first image as normal and the second as highlighted background; none at all
    // when the first name is empty.
    static RQBaseButton *buttonWithImageAndHighlightedImage(const QString &imageName, const QString &highlightedImageName);
    // 70 x 30, backgrounds, white title with a dark grey shadow (0, -0.5), bold system 28.
    static RQBaseButton *buttonWithImageFinished(const QString &title, const QString &selectedImageName,
                                                 const QString &unselectedImageName);
    // The named image left of a multi-line black title in the scaled 17 font.
    static RQBaseButton *buttonWithImageTitle(const QString &imageName, const QString &title, const QRectF &frame);
    // Content aligned left, the named image at the right end; black title, system 14.
    static RQBaseButton *buttonWithTitleImage(const QString &imageName, const QString &title, const QRectF &frame);
    // An image view with the named image above a centred grey label (tag 9999) with the title.
    static RQBaseButton *upImageDownTitleButtonWithFrame(const QRectF &frame, const QString &imageName, const QString &title);
    static RQBaseButton *buttonWithUpImageNextTilte(const QString &imageName, const QString &title, const QRectF &frame);
    // The comment-input look: grey "我也说一句..." left-aligned in a thin rounded border.
    static RQBaseButton *buttonWithComments(const QRectF &frame);
    // Rounded corners (4), the title in the scaled 17 font.
    static RQBaseButton *buttonWithFillet(const QString &title, const QRectF &frame);
    // Rounded corners; alignment 0 centre, 1 left (with a title inset of 10), 2 right, 3 fill.
    static RQBaseButton *buttonWithFillet(const QString &title, const QRectF &frame, const QColor &titleColor, int alignment);
    // Rounded corners, the named background image, the title in the scaled 17 font.
    static RQBaseButton *buttonWithFillet(const QString &imageName, const QString &title, const QRectF &frame);
    // Orange fill; system 15, 17 on screen class 3, 19 on class 4.
    static RQBaseButton *buttonFont();

    // The tag of the title label that the up-image buttons add.
    static constexpr int kUpImageTitleTag = 9999;
};
