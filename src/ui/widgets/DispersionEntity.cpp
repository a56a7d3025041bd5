#include "DispersionEntity.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQStringSize.h"

DispersionEntity DispersionEntity::dataWithText(const QString &text, const std::optional<QFont> &font,
                                                const std::optional<QColor> &textColor)
{
    DispersionEntity entity;
    if (text.isEmpty())
        return entity;
    const QFont f = font.value_or(RQFont::systemFontOfSize(12));
    entity.attributedString = RQAttributedString(text, RQAttributedString::attributes(f, textColor.value_or(RQColor::blackColor())));
    entity.textSize = RQStringSize::textSizeWithFont(text, f);
    return entity;
}
