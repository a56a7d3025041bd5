#include "RQImage.h"
#include "RQImageLoader.h"
#include "TestSupport.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ImageLoader, ShowsThePlaceholderThenTheImageAndCachesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("avatar.png"));
    ASSERT_TRUE(RQImage::imageFromColor(Qt::red, QSizeF(6, 4)).save(path));
    const QUrl url = QUrl::fromLocalFile(path);

    QLabel label;
    const QPixmap placeholder = QPixmap::fromImage(RQImage::imageFromColor(Qt::gray, QSizeF(2, 2)));
    RQImageLoader::setImageURL(&label, url, placeholder);
    EXPECT_EQ(label.pixmap().size(), QSize(2, 2));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return label.pixmap().size() == QSize(6, 4); }));
    EXPECT_EQ(RQImageLoader::sharedManager()->cachedImage(url).size(), QSize(6, 4));

    // A view asking for another address in between keeps the later image.
    QLabel other;
    RQImageLoader::setImageURL(&other, QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.png"))), placeholder);
    RQImageLoader::setImageURLStr(&other, url.toString(), placeholder);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return other.pixmap().size() == QSize(6, 4); }));
}

TEST(ImageLoader, AViewThatWentAwayIsNotTouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(RQImage::imageFromColor(Qt::blue, QSizeF(3, 3)).save(path));
    auto *label = new QLabel;
    RQImageLoader::setImageURL(label, QUrl::fromLocalFile(path), QPixmap());
    delete label;
    bool done = false;
    RQImageLoader::sharedManager()->loadImage(QUrl::fromLocalFile(path), nullptr, [&](const QImage &image) { done = !image.isNull(); });
    EXPECT_TRUE(tvx::test::waitUntil([&] { return done; }));
}

} // namespace
