#pragma once

#include <QString>

class QColor;
class QFont;
class QLabel;
class QWidget;

// What the person rows share: the server's missing texts, the "job number - post" line and the
// plain coloured labels the rows are built of.
class RQContactRowParts
{
public:
    // Absent, or the server's "null" placeholder.
    static bool isMissingText(const QString &text);
    // "job number - post", each part with its "暂无…" text when the server has none.
    static QString numberLine(const QString &number, const QString &post);
    static QLabel *label(QWidget *parent, const QFont &font, const QColor &color, const QString &objectName = QString());
};
