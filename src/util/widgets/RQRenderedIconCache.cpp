#include "RQRenderedIconCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <cstring>
#include <memory>

namespace {

constexpr char kMagic[8] = {'T', 'V', 'X', 'I', 'C', 'O', 'N', '1'};
constexpr int kHeaderSize = int(sizeof kMagic) + 8; // magic, then width and height (32-bit little endian)
constexpr int kLargestSide = 8192;

} // namespace

QString RQRenderedIconCache::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/icons");
}

QString RQRenderedIconCache::entryPath(const QByteArray &svg, double scale, const QByteArray &drawing)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(svg);
    hash.addData(QByteArray::number(scale, 'g', 6));
    // Absent for the SVG at its own size, so that those entries keep their names.
    if (!drawing.isEmpty())
        hash.addData(QByteArray("\n") + drawing);
    hash.addData(QByteArray(qVersion()));
    return folder() + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".argb");
}

QImage RQRenderedIconCache::find(const QByteArray &svg, double scale, const QByteArray &drawing)
{
    auto file = std::make_unique<QFile>(entryPath(svg, scale, drawing));
    if (!file->open(QIODevice::ReadOnly) || file->size() < kHeaderSize)
        return QImage();
    // The entry is mapped rather than read: its pages come from the file as the picture is
    // drawn, instead of being copied into fresh memory first (each fresh page costs a fault).
    const uchar *mapped = file->map(0, file->size());
    // The mapping outlives the descriptor (it goes with the QFile object): a screen full of kept
    // icons holds no open files.
    file->close();
    if (!mapped || std::memcmp(mapped, kMagic, sizeof kMagic) != 0)
        return QImage();
    const qint32 width = qFromLittleEndian<qint32>(mapped + sizeof kMagic);
    const qint32 height = qFromLittleEndian<qint32>(mapped + sizeof kMagic + 4);
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide
        || file->size() != kHeaderSize + qint64(width) * height * 4)
        return QImage();
    // Read-only pixels: whoever changes the picture gets a copy, and the mapping goes when the
    // last copy of the picture does. Entries are replaced by renaming a
    // whole new file over them, so a mapped one never changes underneath.
    QFile *owner = file.release();
    QImage image(mapped + kHeaderSize, width, height, qsizetype(width) * 4, QImage::Format_ARGB32_Premultiplied,
                 [](void *info) { delete static_cast<QFile *>(info); }, owner);
    if (image.isNull()) {
        delete owner;
        return QImage();
    }
    image.setDevicePixelRatio(scale);
    return image;
}

bool RQRenderedIconCache::store(const QByteArray &svg, double scale, const QImage &image, const QByteArray &drawing)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied || image.isNull() || image.width() > kLargestSide
        || image.height() > kLargestSide || image.bytesPerLine() != qsizetype(image.width()) * 4)
        return false;
    if (!QDir().mkpath(folder()))
        return false;
    // Written whole under a temporary name, so another launch never reads half an entry.
    QSaveFile file(entryPath(svg, scale, drawing));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    char header[kHeaderSize];
    std::memcpy(header, kMagic, sizeof kMagic);
    qToLittleEndian<qint32>(image.width(), header + sizeof kMagic);
    qToLittleEndian<qint32>(image.height(), header + sizeof kMagic + 4);
    file.write(header, kHeaderSize);
    file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    return file.commit();
}

QImage RQRenderedIconCache::keptOrDrawn(const QByteArray &svg, double scale, const QByteArray &drawing,
                                        const std::function<QImage()> &draw)
{
    if (QImage kept = find(svg, scale, drawing); !kept.isNull())
        return kept;
    const QImage image = draw();
    if (!image.isNull() && store(svg, scale, image, drawing)) {
        if (QImage kept = find(svg, scale, drawing); !kept.isNull())
            return kept;
    }
    return image;
}
