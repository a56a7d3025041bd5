/*
 * Builds the coloured buttons of a swipe row and appends them to the caller's list, with one
 * helper supplying the look that the three variants share.
 */
#include "NqUtilityButtons.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"

namespace {
// The button is created without a parent, so nothing in the widget tree deletes it until a view
// adopts it, as NqUtilityButtonView::populateUtilityButtons does.
RQBaseButton *nqPlainUtilityButton(const QColor &color)
{
    auto *button = new RQBaseButton();
    button->setFillColor(color);
    button->setTitleFont(RQFont::systemFontOfSize(15));
    // A title may break into lines ("标记\n已读").
    button->setTitleNumberOfLines(0);
    button->setTitleColor(RQColor::whiteColor());
    return button;
}
} // namespace

void NqUtilityButtons::addUtilityButtonWithColor(QList<RQBaseButton *> &buttons, const QColor &color, const QString &title)
{
    RQBaseButton *button = nqPlainUtilityButton(color);
    button->setTitle(title);
    button->setTitleColor(RQColor::whiteColor());
    buttons.append(button);
}

void NqUtilityButtons::addUtilityButtonWithColor(QList<RQBaseButton *> &buttons, const QColor &color, const QPixmap &icon)
{
    RQBaseButton *button = nqPlainUtilityButton(color);
    button->setImage(icon);
    buttons.append(button);
}

// The title keeps the white that nqPlainUtilityButton sets; the colour argument only fills the
// background.
void NqUtilityButtons::addUtilityButtonWithText(QList<RQBaseButton *> &buttons, const QString &title, const QColor &color)
{
    RQBaseButton *button = nqPlainUtilityButton(color);
    button->setTitle(title);
    buttons.append(button);
}
