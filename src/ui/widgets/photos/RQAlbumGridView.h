#pragma once

#include <QCache>
#include <QImage>
#include <QSet>
#include <QString>
#include <QWidget>

class RQAlbumPickerModel;

// The grid of the album screen: square thumbnails four to a row, each with its choice mark in
// the top-right corner (the choice's number when chosen). Thumbnails are read on the thread pool
// only for the rows in sight and kept in a small cache, so hundreds of pictures scroll smoothly.
class RQAlbumGridView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kGutter = 4;

    explicit RQAlbumGridView(RQAlbumPickerModel *model, QWidget *parent = nullptr);

    int itemSide() const;
    // Where the picture at the index lies in the grid; -1 from a point on no picture.
    QRect tileRect(int index) const;
    int indexAt(const QPoint &point) const;
    // Lays the grid out for the pictures on show (after a load or a change of group).
    void reload();
    // Pictures whose thumbnails are read (tests watch the grid stay lazy).
    int requestedThumbnailCount() const { return m_requested; }
    bool hasThumbnail(int index) const;

signals:
    void refused();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void requestThumbnail(const QString &file);

    RQAlbumPickerModel *m_model = nullptr;
    QCache<QString, QImage> m_thumbnails;
    QSet<QString> m_loading;
    int m_requested = 0;
};
