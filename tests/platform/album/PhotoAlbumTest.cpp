/*
 * Runs the photo album against a throwaway directory on disk: grouping, lookup by address, scaled
 * reading, saving and browsing folders. The fixture points the static album folder at its
 * temporary directory before a case and clears it afterwards, so a case sees just the pictures it
 * wrote itself. Results that come through a callback are put in an optional, the case waits until
 * that is filled, and only then are they compared.
 */
#include "RQPhotoAlbum.h"
#include "TestSupport.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

class PhotoAlbumFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs on a
        // directory that could not be created.
        ASSERT_TRUE(folder.isValid());
        RQPhotoAlbum::setAlbumFolder(folder.path());
    }
    // The album folder is static and outlives the fixture, while the directory is deleted with it,
    // so the path must not stay set for the next case.
    void TearDown() override { RQPhotoAlbum::setAlbumFolder(QString()); }

    // The relative name decides both place and format: missing parent folders are created, so
    // 出差/ticket.png also makes its group, and QImage::save picks the encoder from the suffix.
    void addPicture(const QString &relative, const QSize &size = QSize(40, 30))
    {
        QDir().mkpath(QFileInfo(folder.filePath(relative)).path());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(folder.filePath(relative)));
    }
    // Turns the callback into a return value by waiting for it. EXPECT is used because ASSERT
    // returns without a value and would not compile here; after a timeout the failure is recorded
    // and an empty pair is returned.
    std::pair<QList<RQPhotoAlbum::Group>, QString> readGroups()
    {
        std::optional<std::pair<QList<RQPhotoAlbum::Group>, QString>> result;
        QObject context;
        RQPhotoAlbum::groups(&context, [&](const QList<RQPhotoAlbum::Group> &groups, const QString &error) {
            result = {groups, error};
        });
        EXPECT_TRUE(tvx::test::waitUntil([&] { return result.has_value(); }));
        return result.value_or(std::pair<QList<RQPhotoAlbum::Group>, QString>());
    }

    QTemporaryDir folder;
};

TEST_F(PhotoAlbumFixture, FoldersAreGroupsAndTheirPicturesAndVideosAreAssets)
{
    addPicture(QStringLiteral("b.jpg"));
    addPicture(QStringLiteral("出差/ticket.png"));
    addPicture(QStringLiteral("出差/hotel.jpg"));
    QFile video(folder.filePath(QStringLiteral("出差/clip.mp4")));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    // Plain text on purpose: the file has to count as a video without its content being decodable.
    video.write("not really a video");
    video.close();
    QFile notes(folder.filePath(QStringLiteral("出差/notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    QDir(folder.path()).mkpath(QStringLiteral("Empty"));

    const auto [groups, error] = readGroups();
    EXPECT_TRUE(error.isEmpty());
    // Fatal, because at() below must not be reached with an index out of range.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups.at(0).name, RQPhotoAlbum::RootGroupName);
    EXPECT_EQ(groups.at(0).assets.size(), 1);
    EXPECT_EQ(groups.at(1).name, QStringLiteral("Empty"));
    EXPECT_TRUE(groups.at(1).assets.isEmpty());
    EXPECT_EQ(groups.at(2).name, QStringLiteral("出差"));
    ASSERT_EQ(groups.at(2).assets.size(), 3); // videos count, other files do not
    // The clip is expected first and the ticket last, which agrees with the order of names as well
    // as with newest first, since the ticket was written first and the clip last.
    EXPECT_EQ(groups.at(2).assets.at(0).mediaType(), RQPhotoAsset::Video);

    // An asset's address leads back to it; one that climbs out of the album leads nowhere.
    const RQPhotoAsset ticket = groups.at(2).assets.at(2);
    EXPECT_EQ(RQPhotoAlbum::assetForURL(RQPhotoAlbum::assetURL(ticket)), ticket);
    EXPECT_FALSE(RQPhotoAlbum::assetForURL(QUrl(QStringLiteral("assets-library://asset/../../etc/passwd"))).isValid());
    // Even a real picture of the album is refused when it is named by a file address instead of
    // the album's own kind.
    EXPECT_FALSE(RQPhotoAlbum::assetForURL(QUrl::fromLocalFile(ticket.filePath())).isValid());
    // The size is a box to fit into with the proportions kept: 40x30 into 20x20 scales by 0.5, the
    // smaller of 20/40 and 20/30, and gives 20x15.
    EXPECT_EQ(RQPhotoAlbum::readImage(ticket, QSize(20, 20)).size(), QSize(20, 15));
}

TEST_F(PhotoAlbumFixture, AnAlbumThatCannotBeReadSaysSo)
{
    // A plain file where a folder is needed fails for every user, while a folder without read
    // permission would still open for root.
    const QString file = folder.filePath(QStringLiteral("plain-file"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    RQPhotoAlbum::setAlbumFolder(file);
    QString reason;
    EXPECT_FALSE(RQPhotoAlbum::isAccessible(&reason));
    EXPECT_EQ(reason, QStringLiteral("无法访问相册"));
    // The same text has to arrive through the callback, together with an empty list.
    const auto [groups, error] = readGroups();
    EXPECT_TRUE(groups.isEmpty());
    EXPECT_EQ(error, QStringLiteral("无法访问相册"));
}

TEST_F(PhotoAlbumFixture, SavingWritesOneJpegIntoTheSavedGroup)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    QStringList written;
    for (int i = 0; i < 2; ++i) {
        std::optional<QString> path;
        QObject context;
        RQPhotoAlbum::saveImage(image, &context, [&](const QString &file, const QString &error) {
            EXPECT_TRUE(error.isEmpty());
            path = file;
        });
        ASSERT_TRUE(tvx::test::waitUntil([&] { return path.has_value(); }));
        written.append(*path);
    }
    // The same image saved twice gives two files; the second must not replace the first.
    EXPECT_NE(written.at(0), written.at(1));
    const QDir saved(folder.filePath(RQPhotoAlbum::SavedFolderName));
    EXPECT_EQ(saved.entryList({QStringLiteral("*.jpg")}).size(), 2);
    QFile jpeg(written.at(0));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    const QByteArray bytes = jpeg.readAll();
    // A JPEG stream starts with these two bytes, so another format saved under a .jpg name fails
    // here. After that only the size is compared, as JPEG does not keep pixels exactly.
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    EXPECT_EQ(QImage::fromData(bytes).size(), QSize(64, 48));

    // Nothing to save is a failure, not an empty file.
    std::optional<QString> failure;
    RQPhotoAlbum::saveImage(QImage(), nullptr, [&](const QString &, const QString &error) { failure = error; });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return failure.has_value(); }));
    EXPECT_FALSE(failure->isEmpty());
    // Still the two files from the loop, so the failed save left no .jpg behind.
    EXPECT_EQ(saved.entryList({QStringLiteral("*.jpg")}).size(), 2);
}

TEST_F(PhotoAlbumFixture, AFolderOfTheMachineListsItsSubfoldersByNameAndItsOwnPicturesNewestFirst)
{
    addPicture(QStringLiteral("older.png"));
    addPicture(QStringLiteral("newer.jpg"));
    QFile older(folder.filePath(QStringLiteral("older.png")));
    // ReadWrite keeps the picture's content, which WriteOnly would truncate. The file must be open
    // for setFileTime, and ten minutes back puts the two pictures clearly apart even where file
    // times are coarse.
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    ASSERT_TRUE(older.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
    older.close();
    addPicture(QStringLiteral("乙/a.png"));
    QDir(folder.path()).mkpath(QStringLiteral("甲"));
    QDir(folder.path()).mkpath(QStringLiteral(".cache"));
    QFile notes(folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();

    std::optional<RQPhotoAlbum::Folder> read;
    QObject context;
    RQPhotoAlbum::readFolder(folder.path(), &context, [&](const RQPhotoAlbum::Folder &shown) { read = shown; });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return read.has_value(); }));
    EXPECT_EQ(read->title, QFileInfo(folder.path()).fileName());
    EXPECT_EQ(read->parentPath, QFileInfo(folder.path()).absolutePath());
    // 乙 (U+4E59) comes before 甲 (U+7532) by code point; sorting by pinyin would turn them round.
    // The hidden .cache and notes.txt must not show up in either list.
    EXPECT_EQ(read->subfolders, QStringList({folder.filePath(QStringLiteral("乙")), folder.filePath(QStringLiteral("甲"))}));
    ASSERT_EQ(read->pictures.size(), 2);
    EXPECT_EQ(QFileInfo(read->pictures.at(0).filePath()).fileName(), QStringLiteral("newer.jpg"));
    EXPECT_EQ(QFileInfo(read->pictures.at(1).filePath()).fileName(), QStringLiteral("older.png"));

    // The names a folder is shown by; a folder that cannot be read lists nothing.
    EXPECT_EQ(RQPhotoAlbum::folderTitle(QDir::homePath()), QStringLiteral("个人文件夹"));
    EXPECT_EQ(RQPhotoAlbum::folderTitle(QStringLiteral("/")), QStringLiteral("本机"));
    // The root has no parent, and an empty path says so.
    EXPECT_TRUE(RQPhotoAlbum::readFolderNow(QStringLiteral("/")).parentPath.isEmpty());
    EXPECT_EQ(RQPhotoAlbum::startFolder(), QDir::homePath());
    const RQPhotoAlbum::Folder missing = RQPhotoAlbum::readFolderNow(folder.filePath(QStringLiteral("没有")));
    EXPECT_TRUE(missing.subfolders.isEmpty() && missing.pictures.isEmpty());
}

} // namespace
