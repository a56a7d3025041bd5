#include "AttachmentCell.h"
#include "ImageGirdView.h"
#include "ImageGirdViewDelegate.h"
#include "RQProgressImageView.h"
#include "UploadManager.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

QImage attachmentCellPicture()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return picture;
}

struct AttachmentGridOwner : ImageGirdViewDelegate {
    int numberOfItemsPerRowInImageGirdView(ImageGirdView *) override { return 4; }
    void imageGirdViewDidSelectImageView(ImageGirdView *, RQProgressImageView *view) override { tapped.append(view->tag()); }
    QList<int> tapped;
};

class AttachmentCellTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_manager)
            m_manager->removeAllImages();
        m_manager.reset();
        UploadManager::clearManager();
    }
    UploadManager *managerWithImages(int count)
    {
        m_manager.reset(UploadManager::creatUploadManager());
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(m_manager->addAnImage(attachmentCellPicture()));
        return m_manager.get();
    }
    std::unique_ptr<UploadManager> m_manager;
};

TEST_F(AttachmentCellTest, HeightsByImagesRightsAndFailures)
{
    struct Case {
        int images;
        bool canAdd;
        bool failed;
        double height;
    };
    // On a 375-point screen a row of four tiles is (375 - 100) / 4 + 10 = 78.75 high.
    const Case cases[] = {
        {0, true, false, 44 + 78.75},          // the add tile alone
        {3, true, false, 35 + 78.75},          // three and the add tile: one row
        {4, true, false, 35 + 2 * 78.75},
        {8, true, false, 35 + 40 + 2 * 78.75}, // seven shown and the add tile, and the count line
        {12, false, false, 55 + 40 + 2 * 78.75},
        {4, false, true, 55 + 40 + 78.75},
        {0, false, false, 50},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(AttachmentCell::heightForAttachmentCellWithTotalImages(c.images, AttachmentCell::kPerRow, c.canAdd, c.failed), c.height)
            << c.images << " " << c.canAdd << " " << c.failed;
}

TEST_F(AttachmentCellTest, TheCompactGridShowsAtMostEightTilesWithTheAddTileLast)
{
    struct Case {
        int records;
        bool plus;
        int tiles;
    };
    const Case cases[] = {{12, true, 8}, {12, false, 8}, {5, true, 6}, {0, true, 1}, {0, false, 0}};
    for (const Case &c : cases) {
        UploadManager *manager = managerWithImages(c.records);
        AttachmentGridOwner owner;
        ImageGirdView grid;
        grid.setDelegate(&owner);
        grid.setIsShowPlus(c.plus);
        grid.reloadDataWithUploadManager(manager);
        const QList<RQProgressImageView *> tiles = grid.tiles();
        ASSERT_EQ(tiles.size(), c.tiles) << c.records << " " << c.plus;
        for (int i = 0; i < tiles.size(); ++i) {
            const bool isAdd = c.plus && i == tiles.size() - 1;
            EXPECT_EQ(tiles.at(i)->tag(), isAdd ? ImageGirdView::kAddTileTag : i);
            if (!isAdd) {
                EXPECT_EQ(tiles.at(i)->storeImage().imageName, manager->currentImages().at(i).imageName);
            }
        }
        m_manager->removeAllImages();
    }
    EXPECT_DOUBLE_EQ(ImageGirdView::itemWidthForNumberPerRow(4), 66.25);
}

TEST_F(AttachmentCellTest, TheCountLineAndTheWayToAllImages)
{
    struct Case {
        int images;
        QString failNum;
        bool canAdd;
        QString line; // empty: hidden
        bool showsMore;
    };
    const Case cases[] = {
        {0, QString(), true, QString(), false},
        {2, QString(), true, QString(), false},
        {8, QString(), true, QStringLiteral("一共8张图片,点击查看更多..."), true},
        {3, QStringLiteral("2"), true, QStringLiteral("一共5张图片,失败2张"), false},
        {9, QStringLiteral("1"), false, QStringLiteral("一共10张图片,失败1张,点击查看更多..."), true},
    };
    for (const Case &c : cases) {
        UploadManager *manager = managerWithImages(c.images);
        manager->failNum = c.failNum;
        AttachmentCell cell;
        cell.resize(375, 300);
        cell.reloadDataWithUploadManager(manager, c.canAdd);
        EXPECT_EQ(cell.countLabel()->isHidden(), c.line.isEmpty()) << c.images;
        if (!c.line.isEmpty()) {
            EXPECT_EQ(cell.countLabel()->text(), c.line);
        }
        EXPECT_EQ(cell.isShowMoreEnabled(), c.showsMore) << c.images;
        EXPECT_EQ(cell.addButton() != nullptr, c.canAdd) << c.images;
        m_manager->removeAllImages();
    }
}

TEST_F(AttachmentCellTest, AViewOnlyRowWithoutImagesSaysSoAndHasNoGrid)
{
    AttachmentCell cell;
    cell.reloadDataWithUploadManager(managerWithImages(0), false);
    EXPECT_EQ(cell.hasNoAttachLabel()->text(), "暂无图片附件");
    EXPECT_TRUE(cell.imageGirdView()->isHidden());
    EXPECT_EQ(cell.addButton(), nullptr);
    cell.reloadDataWithUploadManager(managerWithImages(2), false);
    EXPECT_EQ(cell.hasNoAttachLabel()->text(), "图片");
    EXPECT_FALSE(cell.imageGirdView()->isHidden());
}

TEST_F(AttachmentCellTest, TilesTellTheirTapsAndStagedPicturesWait)
{
    AttachmentCell cell;
    cell.resize(375, 250);
    int adds = 0;
    QList<int> opened;
    cell.setAddHandler([&] { ++adds; });
    cell.setImageSelectedHandler([&](int index) { opened.append(index); });
    cell.reloadDataWithUploadManager(managerWithImages(2), true);
    EXPECT_EQ(cell.tileStates(), QStringList({"待上传", "待上传"}));
    const QList<RQProgressImageView *> tiles = cell.imageGirdView()->tiles();
    ASSERT_EQ(tiles.size(), 3);
    cell.imageGirdViewDidSelectImageView(cell.imageGirdView(), tiles.at(1));
    cell.imageGirdViewDidSelectImageView(cell.imageGirdView(), tiles.at(2));
    EXPECT_EQ(opened, QList<int>({1}));
    EXPECT_EQ(adds, 1);
}

TEST_F(AttachmentCellTest, ARefusedPhotoShowsItsFailMarkUnderTheVeil)
{
    UploadManager *manager = managerWithImages(2);
    std::optional<StoreImage> refused = manager->storeImageAtIndex(1);
    ASSERT_TRUE(refused);
    refused->hasData = true;
    manager->replaceStoreImage(*refused, 1);
    AttachmentCell cell;
    cell.resize(375, 250);
    cell.reloadDataWithUploadManager(manager, false);
    EXPECT_EQ(cell.tileStates(), QStringList({"待上传", "上传失败"}));
    const QList<RQProgressImageView *> tiles = cell.imageGirdView()->tiles();
    ASSERT_EQ(tiles.size(), 2);
    // Waiting outside a run: no veil and no mark.
    EXPECT_FALSE(tiles.at(0)->isDimmed());
    EXPECT_TRUE(tiles.at(0)->markName().isEmpty());
    EXPECT_TRUE(tiles.at(1)->isDimmed());
    EXPECT_EQ(tiles.at(1)->markName(), "upload_fail");
}

TEST_F(AttachmentCellTest, AReplacedAlbumPickerIsToldTheMaximum)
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
