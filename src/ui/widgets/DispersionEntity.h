#pragma once

#include "RQAttributedString.h"

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <optional>

// One measured run of a spread caption: its text in its font and colour, and its size.
class DispersionEntity
{
public:
    // Empty text: no string, zero size. Font defaults to the system font 12, colour to black.
    static DispersionEntity dataWithText(const QString &text, const std::optional<QFont> &font,
                                         const std::optional<QColor> &textColor);

    std::optional<RQAttributedString> attributedString;
    QSizeF textSize;
};
