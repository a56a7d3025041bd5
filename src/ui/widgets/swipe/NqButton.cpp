#include "NqButton.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

namespace {
QColor nqButtonGrey()
{
    return QColor(219, 219, 219);
}
} // namespace

NqButton::NqButton(QWidget *parent) : RQBaseButton(parent)
{
    setTitleFont(RQFont::systemFontOfSize(15));
    setTitleColor(RQColor::whiteColor());
}

NqButton *NqButton::buttonWithTitle(const QString &title, const QColor &color, const QPixmap &image)
{
    auto *button = new NqButton();
    button->setFillColor(color);
    button->setTitle(title);
    button->setImage(image);
    return button;
}

NqButton *NqButton::buttonWithImageName(const QString &imageName, qint64 tagTag)
{
    NqButton *button = buttonWithTitle(QString(), nqButtonGrey(), RQImage::pixmapNamed(imageName));
    button->setTagTag(tagTag);
    return button;
}

NqButton *NqButton::buttonWithTitle(const QString &title, const QColor &color, qint64 tagTag)
{
    NqButton *button = buttonWithTitle(title, color, QPixmap());
    button->setTagTag(tagTag);
    return button;
}

std::optional<QList<RQBaseButton *>> NqButton::buttonsWithImageNames(const QStringList &imageNames)
{
    if (imageNames.isEmpty())
        return std::nullopt;
    QList<RQBaseButton *> buttons;
    for (const QString &name : imageNames)
        buttons.append(buttonWithTitle(QString(), nqButtonGrey(), RQImage::pixmapNamed(name)));
    return buttons;
}

#include "moc_NqButton.cpp"
