#pragma once

#include "RQGeoCoordinate.h"
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

// A mark of the map that its owner puts there: a price tag, a name tag, a pickup or drop-off pin
// or a destination. The owner keeps what the mark stands for in `data`; the map never reads it.
class RQMapPointAnnotation
{
public:
    enum Style {
        // A 74 × 35 blue tag with `tagText`, its tip on the point.
        PriceTag,
        // A blue tag with `tagText`, 110 × 45 or as much larger as the whole text needs.
        NameTag,
        // 16 × 28 pins "loc_nav_start" and "loc_nav_end".
        StartPin,
        EndPin,
        // The 16 × 22 pin "hotel_map_loc" of a chosen destination.
        Destination,
    };

    RQGeoCoordinate coordinate;
    QString title;
    QString subtitle;
    Style style = PriceTag;
    QString tagText;
    // What the bubble of a selected mark shows, first line in bold; no lines, no bubble.
    QStringList bubbleLines;
    // Whether a tap on the mark selects it.
    bool interactive = true;
    QVariant data;

    // The picture's size in points.
    QSize pictureSize() const;
    // Where a tag's text goes in its picture.
    QRect tagTextRect() const;
    // The text of a tag, and the text of each line of the mark's bubble.
    static QFont tagFont(Style style);
    static QFont bubbleFont(Style style, qsizetype line);

    // A name tag wider than this wraps its text onto more lines.
    static constexpr int kNameTagMaxWidth = 280;
    // The name of the picture a mark of that style is drawn with ("tips" under a tag's text).
    static QString pictureName(Style style);
};
