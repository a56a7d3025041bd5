#include "TestPictures.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace tvx::test {

QString writeAgedPicture(const QString &path, const QColor &colour, int minutesAgo, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * qint64(minutesAgo)), QFileDevice::FileModificationTime));
    return path;
}

} // namespace tvx::test
