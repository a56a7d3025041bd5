#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string>

class QWidget;

namespace tvx::test {

// What a user sees of the screen, read from the window: where a widget lies and what is drawn there.

// The rectangle of the widget in its window's coordinates.
QRect windowRect(const QWidget *widget);
// The part of the widget a user can see: its rectangle cut by every widget it lies in and by the
// window (empty when it or one of them is hidden).
QRect visibleRect(const QWidget *widget);
// The window drawn, cut to the widget's rectangle: whatever lies over the widget shows, a part
// outside the window is left out (null when the widget is not shown).
QImage visibleImage(QWidget *widget);
// Pixels of the image close to the colour (each channel within the tolerance).
int pixelsNear(const QImage &image, const QColor &color, int tolerance = 24);

// One line of text as a label or a button draws it, in window coordinates.
struct ShownText
{
    const QWidget *widget = nullptr;
    QString text;
    // What is drawn: the text, or its start ended in "…" where the line is too long for its box.
    QString drawn;
    // The line's box (its advance by the font's height) and the box of its ink.
    QRect rect;
    QRect ink;
    // The part of the ink a user cannot see: cut by the label's own box or by a widget it lies in.
    bool cut = false;
    // "objectName: text" for messages.
    QString name() const;
};

// Every text shown in the widget and the widgets inside it: labels (plain text) and buttons,
// visible ones only.
QList<ShownText> shownTexts(const QWidget *root);
// The pairs of texts whose boxes intersect, as "a | b".
QStringList overlappingTexts(const QList<ShownText> &texts);
// Texts of which some ink is not seen (cut by a box) and that do not end in "…".
QStringList textsCutWithoutEllipsis(const QList<ShownText> &texts);
// What keeps a row (or any widget) from being read whole: pairs of its texts that overlap and
// texts cut without "…".
QStringList rowFaults(const QWidget *row);
// Controls and texts under the widget that reach past the window's edges (content scrolled out of a
// list's sight is not counted).
QStringList controlsOutsideWindow(const QWidget *root);
// What a user would see under the area (window coordinates): texts, pictures, controls and list
// rows under the root, but the widget `except` and what it holds.
QStringList contentUnder(const QWidget *root, const QRect &area, const QWidget *except = nullptr);
// The findings one a line, for a test's comparison with "" (empty when there are none).
std::string listed(const QStringList &findings);

} // namespace tvx::test
