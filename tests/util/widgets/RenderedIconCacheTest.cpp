#include "RQImage.h"
#include "RQRenderedIconCache.h"
#include "RQScreen.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kBanner = QStringLiteral("test_wide_banner");

QByteArray bannerSvg()
{
    QFile file(QStringLiteral(":/icons/%1.svg").arg(kBanner));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RenderedIconCacheTest : public ::testing::Test
{
protected:
    void TearDown() override { RQScreen::setMainScreenScale(0); }
};

// A large icon is drawn once; later launches read the same pixels back from the cache.
TEST_F(RenderedIconCacheTest, ALargeIconIsKeptAndReadBackAsDrawn)
{
    RQScreen::setMainScreenScale(1);
    const QByteArray svg = bannerSvg();
    ASSERT_FALSE(svg.isEmpty());
    const QString entry = RQRenderedIconCache::entryPath(svg, 1);
    ASSERT_FALSE(QFile::exists(entry));

    const QImage drawn = RQImage::imageNamed(kBanner);
    ASSERT_EQ(drawn.size(), QSize(300, 120));
    EXPECT_TRUE(QFile::exists(entry));

    const QImage kept = RQRenderedIconCache::find(svg, 1);
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(kept, drawn);
    const QImage again = RQImage::imageNamed(kBanner);
    EXPECT_EQ(again, drawn);
    EXPECT_EQ(again.devicePixelRatio(), 1.0);
    // Changing a picture read back changes a copy, never the kept entry.
    QImage changed = RQRenderedIconCache::find(svg, 1);
    changed.fill(Qt::red);
    EXPECT_EQ(changed.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(RQRenderedIconCache::find(svg, 1), drawn);
    // A picture read back outlives the entry's replacement and removal.
    RQRenderedIconCache::store(svg, 1, drawn);
    ASSERT_TRUE(QFile::remove(entry));
    EXPECT_EQ(kept, drawn);
    EXPECT_TRUE(RQRenderedIconCache::find(svg, 1).isNull());
    EXPECT_EQ(RQImage::imageNamed(kBanner), drawn);

    // Pictures read back hold no open files (a screen shows many kept icons at once).
    const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(); };
    const qsizetype filesBefore = openFiles();
    QList<QImage> shown;
    for (int i = 0; i < 20; ++i)
        shown.append(RQRenderedIconCache::find(svg, 1));
    EXPECT_EQ(openFiles(), filesBefore);
    EXPECT_EQ(shown.last(), drawn);

    // Another scale is another entry, drawn at its own size.
    RQScreen::setMainScreenScale(2);
    const QImage sharp = RQImage::imageNamed(kBanner);
    EXPECT_EQ(sharp.size(), QSize(600, 240));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_TRUE(QFile::exists(RQRenderedIconCache::entryPath(svg, 2)));
    EXPECT_EQ(RQRenderedIconCache::find(svg, 2), sharp);
}

// A damaged entry is never shown: the icon is drawn afresh and the entry written again.
TEST_F(RenderedIconCacheTest, ADamagedEntryIsDrawnAfreshAndRewritten)
{
    RQScreen::setMainScreenScale(1);
    const QByteArray svg = bannerSvg();
    // A copy: the picture handed out is the entry's own pages, which the damage below overwrites
    // in place (the application only ever replaces an entry whole).
    const QImage drawn = RQImage::imageNamed(kBanner).copy();
    const QString entry = RQRenderedIconCache::entryPath(svg, 1);
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();

    struct Damage
    {
        const char *name;
        QByteArray bytes;
    };
    QByteArray wrongSize = whole;
    wrongSize[8] = char(wrongSize[8] + 1); // width no longer matches the pixels
    const QList<Damage> damages = {
        {"cut short", whole.left(whole.size() / 2)},
        {"not an entry", QByteArray("<svg/>")},
        {"empty", QByteArray()},
        {"size does not match", wrongSize},
    };
    for (const Damage &damage : damages) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << damage.name;
        file.write(damage.bytes);
        file.close();
        EXPECT_TRUE(RQRenderedIconCache::find(svg, 1).isNull()) << damage.name;
        EXPECT_EQ(RQImage::imageNamed(kBanner), drawn) << damage.name;
        EXPECT_EQ(RQRenderedIconCache::find(svg, 1), drawn) << damage.name;
    }
}

// Every drawing of an icon is kept, however small, and a drawing named apart (a view's size and
// fit) is an entry of its own; a drawing in another pixel format, or none, is not kept.
TEST_F(RenderedIconCacheTest, EveryDrawingIsKeptUnderItsOwnNameButNoOtherPictures)
{
    const QByteArray svg = bannerSvg();
    const QByteArray plain = QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\"><rect width=\"24\" height=\"24\"/></svg>");
    const struct
    {
        QByteArray svg;
        QImage image;
    } skipped[] = {
        {svg, QImage(300, 120, QImage::Format_RGB32)}, // not the drawing format
        {svg, QImage()},
    };
    for (const auto &row : skipped) {
        EXPECT_FALSE(RQRenderedIconCache::store(row.svg, 3, row.image));
        EXPECT_FALSE(QFile::exists(RQRenderedIconCache::entryPath(row.svg, 3)));
    }
    QImage small(24, 24, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::red);
    small.setDevicePixelRatio(3);
    ASSERT_TRUE(RQRenderedIconCache::store(plain, 3, small));
    EXPECT_EQ(RQRenderedIconCache::find(plain, 3), small);
    EXPECT_EQ(RQRenderedIconCache::find(plain, 3).devicePixelRatio(), 3.0);

    QImage inAView(40, 30, QImage::Format_ARGB32_Premultiplied);
    inAView.fill(Qt::blue);
    const QByteArray drawing("view 40x30 fit");
    EXPECT_TRUE(RQRenderedIconCache::find(plain, 3, drawing).isNull());
    ASSERT_TRUE(RQRenderedIconCache::store(plain, 3, inAView, drawing));
    EXPECT_NE(RQRenderedIconCache::entryPath(plain, 3, drawing), RQRenderedIconCache::entryPath(plain, 3));
    EXPECT_EQ(RQRenderedIconCache::find(plain, 3, drawing), inAView);
    EXPECT_EQ(RQRenderedIconCache::find(plain, 3), small);
    EXPECT_TRUE(RQRenderedIconCache::find(plain, 3, "view 40x30 fill").isNull());
    QFile::remove(RQRenderedIconCache::entryPath(plain, 3));
    QFile::remove(RQRenderedIconCache::entryPath(plain, 3, drawing));
    // An icon that is not there is not looked for in the cache either.
    EXPECT_TRUE(RQImage::imageNamed(QStringLiteral("no_such_icon")).isNull());
    EXPECT_TRUE(QDir(RQRenderedIconCache::folder()).entryList(QDir::Files).isEmpty());
}

} // namespace
