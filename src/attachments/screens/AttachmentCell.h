#pragma once

#include "BaseTableViewCell.h"
#include "ImageGirdView.h"
#include "ImageGirdViewDelegate.h"
#include "UploadManager.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <functional>

// The images row of a bill: up to eight thumbnails in rows of four (each following its upload),
// an add tile while images may be added, and a count line under the grid that, from eight
// images on, leads to the full image screen.
class AttachmentCell : public BaseTableViewCell, public ImageGirdViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kTilesShown = 8;
    static constexpr int kPerRow = 4;

    explicit AttachmentCell(QWidget *parent = nullptr);

    // Shows the manager's images; `canAdd` offers the add tile (otherwise the row is view only).
    void reloadDataWithUploadManager(UploadManager *manager, bool canAdd);
    void updateSubviewsWithImageCount(int count);
    // The add tile was tapped.
    void setAddHandler(std::function<void()> handler) { m_addHandler = std::move(handler); }
    // A picture tile was tapped: its place in the list.
    void setImageSelectedHandler(std::function<void(int index)> handler) { m_imageSelectedHandler = std::move(handler); }
    // The row was tapped while it leads to the full image screen.
    void setShowMoreHandler(std::function<void()> handler) { m_showMoreHandler = std::move(handler); }

    ImageGirdView *imageGirdView() const { return m_imageGirdView; }
    // The add tile while there is one.
    QWidget *addButton() const;
    // The count line under the grid.
    QLabel *countLabel() const { return m_promptLabel; }
    QLabel *hasNoAttachLabel() const { return m_hasNoAttachLabel; }
    bool isShowMoreEnabled() const { return m_tapEnabled; }
    int imageCount() const { return m_imageCount; }
    // What each shown picture's record is waiting for ("上传中", "待上传", "上传失败" or nothing).
    QStringList tileStates() const;

    // Grid height for t tiles with n a row.
    static double heightForImageGirdViewWithTotalImages(int total, int perRow);
    static double heightForAttachmentCellWithTotalImages(int total, int perRow, bool canAdd, bool hasFailImage);

    // Where pictures come from: the album screen (at most `maximum`); tests put their own.
    using AlbumPicker = std::function<QStringList(QWidget *parent, int maximum)>;
    static void setAlbumPicker(AlbumPicker picker);
    static QStringList pickAlbumFiles(QWidget *parent, int maximum);

    int numberOfItemsPerRowInImageGirdView(ImageGirdView *view) override;
    void imageGirdViewDidSelectImageView(ImageGirdView *view, RQProgressImageView *imageView) override;

protected:
    void layoutSubviews() override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<ImageGirdView> m_imageGirdView;
    QPointer<QLabel> m_uploadLabel;
    QPointer<QLabel> m_attachPlaceholderLabel;
    QPointer<QLabel> m_promptLabel;
    QPointer<QLabel> m_hasNoAttachLabel;
    QPointer<UploadManager> m_uploadManager;
    bool m_canAdd = false;
    bool m_tapEnabled = false;
    int m_imageCount = 0;
    std::function<void()> m_addHandler;
    std::function<void(int)> m_imageSelectedHandler;
    std::function<void()> m_showMoreHandler;
};
