/*
 * Builds buttons for navigation bar items along two paths. Image buttons load their pixmaps by
 * name and take the size of the normal one; text buttons get their title first and then go through
 * the overload that measures and wires a finished button. Both paths connect the click in the same
 * helper. New buttons have no parent, so the caller must give them one or delete them.
 */
#include "RQBarButtonFactory.h"

#include "RQAttributedString.h"
#include "RQButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

namespace {

void wire(RQBaseButton *button, QObject *target, RQBarButtonFactory::Action action)
{
    // An empty action connects nothing. With a target, the connection ends when the target is
    // destroyed; without one, the button itself is the context.
    if (action)
        QObject::connect(button, &QAbstractButton::clicked, target ? target : button, [action] { action(); });
}

} // namespace

RQBaseButton *RQBarButtonFactory::barButtonWithTarget(QObject *target, Action action, const QString &normalImageName,
                                                      const QString &highlightImageName, const QString &selectedImageName)
{
    auto *button = new RQBaseButton;
    const QPixmap normal = RQImage::pixmapNamed(normalImageName);
    button->resize(normal.isNull() ? QSize(0, 0) : normal.deviceIndependentSize().toSize());
    button->setBackgroundImage(normal, RQBaseButton::Normal);
    if (!highlightImageName.isEmpty())
        button->setBackgroundImage(RQImage::pixmapNamed(highlightImageName), RQBaseButton::Highlighted);
    if (!selectedImageName.isEmpty())
        button->setBackgroundImage(RQImage::pixmapNamed(selectedImageName), RQBaseButton::Selected);
    wire(button, target, std::move(action));
    return button;
}

RQBaseButton *RQBarButtonFactory::backBarButton(QObject *target, Action action)
{
    return barButtonWithTarget(target, std::move(action), QStringLiteral("navBackNormal"), QStringLiteral("navBackPress"), QString());
}

RQBaseButton *RQBarButtonFactory::saveBarButton(QObject *target, Action action)
{
    return barButtonWithTarget(target, std::move(action), QStringLiteral("save_default"), QStringLiteral("save_pressed"), QString());
}

RQBaseButton *RQBarButtonFactory::loginInBarButton(QObject *target, Action action)
{
    return barButtonWithTarget(target, std::move(action), QStringLiteral("login_default"), QStringLiteral("login_pressed"), QString());
}

RQBaseButton *RQBarButtonFactory::loginOutBarButton(QObject *, Action)
{
    return nullptr;
}

RQBaseButton *RQBarButtonFactory::barButtonWhiteTextWithTarget(QObject *target, Action action, const QString &title)
{
    auto *button = new RQBaseButton;
    button->setTitle(title);
    button->setTitleColor(RQColor::whiteColor());
    button->setTitleFont(RQFont::systemFontOfSize(15));
    return barButtonWithTarget(target, std::move(action), button);
}

RQBaseButton *RQBarButtonFactory::barButtonTextWithTarget(QObject *target, Action action, const QString &title)
{
    RQButton *button = RQButton::buttonWithStyle(0);
    button->setTitle(title);
    return barButtonWithTarget(target, std::move(action), button);
}

RQBaseButton *RQBarButtonFactory::barButtonWithTarget(QObject *target, Action action, RQBaseButton *button)
{
    if (!button)
        return nullptr;
    // Title, font and image must be set before this call, because the size is computed once, here.
    sizeTextBarButton(button);
    wire(button, target, std::move(action));
    return button;
}

void RQBarButtonFactory::sizeTextBarButton(RQBaseButton *button)
{
    const QString title = button->titleForState(RQBaseButton::Normal) + QStringLiteral("  ");
    const QSizeF text = RQAttributedString(title, RQAttributedString::attributes(button->titleFont())).size();
    const QPixmap image = button->imageForState(RQBaseButton::Normal);
    const QSizeF imageSize = image.isNull() ? QSizeF(0, 0) : image.deviceIndependentSize();
    const double th = text.height();
    // A 50 x 20 title with a 30 x 30 image gives 1.2 * 50 + 900 / 30 = 90 wide and 30 high. A text
    // height of zero drops the image term, which would otherwise divide by zero.
    const double width = 1.2 * text.width() + (th > 0 ? imageSize.width() * imageSize.height() / (1.5 * th) : 0);
    // The aligned rectangle rounds outwards, then resize settles on the nearest integers; what
    // remains of this call is the position 0, 0.
    button->setGeometry(QRectF(0, 0, width, 1.5 * th).toAlignedRect());
    button->resize(qRound(width), qRound(1.5 * th));
}
