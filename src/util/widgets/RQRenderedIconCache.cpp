#include "RQRenderedIconCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <cstring>

namespace {

constexpr char kMagic[8] = {'T', 'V', 'X', 'I', 'C', 'O', 'N', '1'};
constexpr int kHeaderSize = int(sizeof kMagic) + 8; // magic, then width and height (32-bit little endian)
constexpr int kLargestSide = 8192;

} // namespace

QString RQRenderedIconCache::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/icons");
}

QString RQRenderedIconCache::entryPath(const QByteArray &svg, double scale)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(svg);
    hash.addData(QByteArray::number(scale, 'g', 6));
    hash.addData(QByteArray(qVersion()));
    return folder() + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".argb");
}

QImage RQRenderedIconCache::find(const QByteArray &svg, double scale)
{
    QFile file(entryPath(svg, scale));
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    char header[kHeaderSize];
    if (file.read(header, kHeaderSize) != kHeaderSize || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return QImage();
    const qint32 width = qFromLittleEndian<qint32>(header + sizeof kMagic);
    const qint32 height = qFromLittleEndian<qint32>(header + sizeof kMagic + 4);
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide
        || file.size() != kHeaderSize + qint64(width) * height * 4)
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.bytesPerLine() != qsizetype(width) * 4)
        return QImage();
    if (file.read(reinterpret_cast<char *>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return QImage();
    image.setDevicePixelRatio(scale);
    return image;
}

void RQRenderedIconCache::store(const QByteArray &svg, double scale, const QImage &image)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied || qsizetype(image.width()) * image.height() < kMinimumPixels
        || image.width() > kLargestSide || image.height() > kLargestSide || image.bytesPerLine() != qsizetype(image.width()) * 4)
        return;
    if (!QDir().mkpath(folder()))
        return;
    // Written whole under a temporary name, so another launch never reads half an entry.
    QSaveFile file(entryPath(svg, scale));
    if (!file.open(QIODevice::WriteOnly))
        return;
    char header[kHeaderSize];
    std::memcpy(header, kMagic, sizeof kMagic);
    qToLittleEndian<qint32>(image.width(), header + sizeof kMagic);
    qToLittleEndian<qint32>(image.height(), header + sizeof kMagic + 4);
    file.write(header, kHeaderSize);
    file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    file.commit();
}
