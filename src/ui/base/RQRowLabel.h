#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The text labels of a list row: named, in the row's font and colour, and letting taps through
// to the row under them.
class RQRowLabel
{
public:
    static QLabel *make(QWidget *row, const QString &name, const QFont &font, const QColor &color,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // The same with its look in a style sheet.
    static QLabel *styled(QWidget *row, const QString &name, const QString &styleSheet,
                          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
};
