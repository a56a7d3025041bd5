#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Large icons drawn from SVG kept as ready pixels in the cache folder: drawing the home page's
// banner (gradients and CJK text) took about a fifth of the launch, reading its pixels back a
// fraction of that. An entry is named by the SVG's own bytes, the scale and the Qt version, so a
// changed icon or a new Qt draws afresh; a damaged entry is drawn afresh and written again.
class RQRenderedIconCache
{
public:
    // Icons smaller than this many pixels draw faster than they read back: not kept, unless
    // they hold text, which loads and shapes fonts (the home page's title and "new" mark).
    static constexpr qsizetype kMinimumPixels = 128 * 128;
    // Whether the SVG draws text.
    static bool hasText(const QByteArray &svg);

    // The kept drawing of the SVG at the scale (device pixel ratio set), or null when there is none.
    static QImage find(const QByteArray &svg, double scale);
    // Keeps a premultiplied ARGB drawing of at least kMinimumPixels (any size with text); true
    // when it was kept.
    static bool store(const QByteArray &svg, double scale, const QImage &image);

    // Where the entries are: "<cache>/icons".
    static QString folder();
    // The entry's file for the SVG at the scale.
    static QString entryPath(const QByteArray &svg, double scale);
};
