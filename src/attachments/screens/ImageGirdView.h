#pragma once

#include "UploadManager.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ImageGirdViewDelegate;
class RQProgressImageView;

// The compact grid of a bill's images: at most eight square tiles in rows, the last one the add
// tile when pictures may be added. Each picture tile follows its record's upload.
class ImageGirdView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaximumTiles = 8;
    static constexpr int kAddTileTag = -1;

    explicit ImageGirdView(QWidget *parent = nullptr);

    void setDelegate(ImageGirdViewDelegate *delegate) { m_delegate = delegate; }
    bool isShowPlus() const { return m_isShowPlus; }
    void setIsShowPlus(bool show) { m_isShowPlus = show; }
    UploadManager *uploadManager() const { return m_uploadManager; }

    void reloadDataWithUploadManager(UploadManager *manager);
    // The smaller of 8 and the records plus one for the add tile.
    int totalImageCount() const;
    double itemWidth() const;
    static double itemWidthForNumberPerRow(int perRow);
    static double heightForImageGirdViewWithTotalImages(int total, int perRow);

    QList<RQProgressImageView *> tiles() const { return m_tiles; }
    // The add tile, when there is one.
    RQProgressImageView *addTile() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutImageViews();
    int numberPerRow() const;

    ImageGirdViewDelegate *m_delegate = nullptr;
    QPointer<UploadManager> m_uploadManager;
    bool m_isShowPlus = false;
    QList<RQProgressImageView *> m_tiles;
};
