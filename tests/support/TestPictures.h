#pragma once

#include <QColor>
#include <QSize>
#include <QString>

namespace tvx::test {

// Writes a PNG of the size filled with the colour at the path, last changed the minutes ago (the
// album shows the newest first). Answers the path; a test failure when it cannot be written.
QString writeAgedPicture(const QString &path, const QColor &colour, int minutesAgo, QSize size = QSize(120, 90));

} // namespace tvx::test
