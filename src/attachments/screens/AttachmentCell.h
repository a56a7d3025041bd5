#pragma once

#include "BaseTableViewCell.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <functional>

class UploadManager;

// The images row of a bill: up to eight thumbnails in rows of four, each marked while it
// uploads or when its upload failed, an add tile while images may be added, and a count line.
class AttachmentCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kTilesShown = 8;
    static constexpr int kPerRow = 4;

    explicit AttachmentCell(QWidget *parent = nullptr);

    // Shows the manager's images; `canAdd` offers the add tile.
    void reloadDataWithUploadManager(UploadManager *manager, bool canAdd);
    void setAddHandler(std::function<void()> handler) { m_addHandler = std::move(handler); }
    QPushButton *addButton() const { return m_addButton; }
    QLabel *countLabel() const { return m_countLabel; }
    // What each shown tile says under its picture ("上传中", "上传失败" or nothing).
    QStringList tileStates() const;

    static double heightForAttachmentCellWithTotalImages(int total, int perRow, bool canAdd, bool hasFailImage);

    // Where pictures come from: the picture folder through a file dialog; tests put their own.
    using AlbumPicker = std::function<QStringList(QWidget *parent, int maximum)>;
    static void setAlbumPicker(AlbumPicker picker);
    static QStringList pickAlbumFiles(QWidget *parent, int maximum);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutTiles();

    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_countLabel;
    QPointer<QPushButton> m_addButton;
    QList<QPointer<QLabel>> m_tiles;
    QList<QPointer<QLabel>> m_states;
    std::function<void()> m_addHandler;
};
