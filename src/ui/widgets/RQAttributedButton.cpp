/*
 * Both setters build a character format and pass it to one helper, which spreads it over the whole
 * text as the normal state's attributed title.
 */
#include "RQAttributedButton.h"

#include "RQColor.h"

#include <QTextCharFormat>

RQAttributedButton::RQAttributedButton(QWidget *parent) : RQBaseButton(parent) {}

void RQAttributedButton::setWholeTitle(const QString &text, const QTextCharFormat &format)
{
    const QString whole = text.isNull() ? QStringLiteral("") : text;
    RQAttributedString title(whole);
    title.addAttributes(format, 0, whole.size());
    // The plain title is emptied as well, so no earlier plain text stays stored beside the
    // attributed one.
    setTitle(QStringLiteral(""), Normal);
    setAttributedTitle(title, Normal);
}

void RQAttributedButton::setUnderlineText(const QString &text)
{
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    setWholeTitle(text, underline);
}

void RQAttributedButton::setBlueText(const QString &text)
{
    QTextCharFormat blue;
    blue.setForeground(RQColor::navigationBarColor());
    setWholeTitle(text, blue);
}

#include "moc_RQAttributedButton.cpp"
