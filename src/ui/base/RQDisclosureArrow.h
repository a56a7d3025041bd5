#pragma once

class QPainter;
class QWidget;

// The grey ">" at the right end of a row that opens another page: 20 points in from the right
// edge, centred on the row's height.
class RQDisclosureArrow
{
public:
    static void paint(QPainter &painter, const QWidget *row);
};
