#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

// Icons drawn from SVG kept as ready pixels in the cache folder: drawing the home page's banner
// (gradients and CJK text) took about a fifth of the launch, reading its pixels back a fraction
// of that; and with every icon of the first frame kept, a later launch draws its first frame
// without parsing any SVG (Qt Svg, its XML reader and the fonts of an icon's text stay untouched
// until a picture first needs drawing). An entry is named by the SVG's own bytes, the scale, what
// else the drawing depends on (a view's size and fit) and the Qt version, so a changed icon or a
// new Qt draws afresh; a damaged entry is drawn afresh and written again.
class RQRenderedIconCache
{
public:
    // The kept drawing of the SVG at the scale (device pixel ratio set), or null when there is
    // none. drawing names what else the picture depends on; empty for the SVG at its own size.
    static QImage find(const QByteArray &svg, double scale, const QByteArray &drawing = {});
    // Keeps a premultiplied ARGB drawing; true when it was kept.
    static bool store(const QByteArray &svg, double scale, const QImage &image, const QByteArray &drawing = {});

    // The kept drawing, or else draw()'s picture, kept and from then on shown from its entry
    // (whose pages are read only where the picture is drawn, while a fresh drawing would hold all
    // of its memory while it is shown). Null when there is none and draw() gives none.
    static QImage keptOrDrawn(const QByteArray &svg, double scale, const QByteArray &drawing,
                              const std::function<QImage()> &draw);

    // Where the entries are: "<cache>/icons".
    static QString folder();
    // The entry's file for the SVG at the scale.
    static QString entryPath(const QByteArray &svg, double scale, const QByteArray &drawing = {});
};
