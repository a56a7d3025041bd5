#include "AttachmentCell.h"
#include "UploadManager.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(AttachmentCellTest, RowsOfFourWithTheAddTileAndAFailureLine)
{
    struct Case {
        int images;
        bool canAdd;
        bool failed;
        double height;
    };
    // 44 for the title line, 102 per row of tiles, 20 for the failure line.
    const Case cases[] = {
        {0, true, false, 146}, {3, true, false, 146}, {4, true, false, 248},
        {8, true, false, 248}, {12, false, false, 248}, {4, false, true, 166},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AttachmentCell::heightForAttachmentCellWithTotalImages(c.images, AttachmentCell::kPerRow, c.canAdd, c.failed), c.height)
            << c.images << " " << c.canAdd;
}

TEST(AttachmentCellTest, ShowsTheStagedPicturesWaitingAndOffersTheAddTileUntilEight)
{
    UploadManager *manager = UploadManager::creatUploadManager();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(manager->addAnImage(picture));
    ASSERT_TRUE(manager->addAnImage(picture));
    AttachmentCell cell;
    cell.resize(375, 250);
    cell.reloadDataWithUploadManager(manager, true);
    EXPECT_EQ(cell.countLabel()->text(), "共2张");
    EXPECT_EQ(cell.tileStates(), QStringList({"待上传", "待上传"}));
    EXPECT_FALSE(cell.addButton()->isHidden());
    for (int i = 0; i < 6; ++i)
        manager->addAnImage(picture);
    cell.reloadDataWithUploadManager(manager, true);
    EXPECT_EQ(cell.tileStates().size(), AttachmentCell::kTilesShown);
    EXPECT_TRUE(cell.addButton()->isHidden());
    manager->removeAllImages();
    delete manager;
    UploadManager::clearManager();
}

TEST(AttachmentCellTest, AReplacedAlbumPickerIsToldTheMaximum)
{
    AttachmentCell::setAlbumPicker([](QWidget *, int maximum) {
        QStringList files;
        for (int i = 0; i < maximum; ++i)
            files << QStringLiteral("p%1.png").arg(i);
        return files;
    });
    EXPECT_EQ(AttachmentCell::pickAlbumFiles(nullptr, 3).size(), 3);
    AttachmentCell::setAlbumPicker({});
}

} // namespace
