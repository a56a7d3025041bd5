#include "RQAlertButton.h"

#include "RQFont.h"

#include <QPalette>
#include <QPushButton>

QPushButton *RQAlertButton::buttonWithTitle(const QString &title, const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(RQFont::UIFontSizeOften1());
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    button->setPalette(palette);
    return button;
}
