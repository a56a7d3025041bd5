#pragma once

#include "RQGeoCoordinate.h"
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
        // A 110 × 45 blue tag with `tagText`.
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
    static QSize pictureSize(Style style);
    // The name of the picture a mark of that style is drawn with ("tips" under a tag's text).
    static QString pictureName(Style style);
};
