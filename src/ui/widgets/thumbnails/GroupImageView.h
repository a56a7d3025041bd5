#pragma once

#include "ImageEntity.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class RQImageDownload;

// A person's avatar, or a group's: one entity shows that person's picture (or a text avatar of
// the name); several draw up to four round member pictures, which are then rendered into one
// image, kept in the image loader's disk cache under a key of the members and the width, and
// shown from there the next time.
class GroupImageView : public QWidget
{
    Q_OBJECT
public:
    explicit GroupImageView(QWidget *parent = nullptr);
    explicit GroupImageView(const QRect &frame, QWidget *parent = nullptr);

    void loadImageWithImageEntities(const QList<ImageEntity> &entities);
    void loadImgeWithEntity(const ImageEntity &entity);
    QString calculateCacheKeyWithImageEntities(const QList<ImageEntity> &entities) const;
    QRect frameOfImageViewWithIndex(int index, int count) const;

    // The image the view shows (the single picture or the rendered group), null for none.
    QImage image() const { return m_image; }
    // A member picture (tags 1 to 4), drawn as a circle.
    QWidget *memberView(int tag) const;
    QImage memberImage(int tag) const;
    int imageCount() const { return m_imageCount; }
    int loadedCount() const { return m_loadedCount; }
    QString cacheKey() const { return m_cacheKey; }
    QRect cacheRect() const { return m_cacheRect; }
    bool needGrayImage() const { return m_needGrayImage; }
    void setNeedGrayImage(bool gray) { m_needGrayImage = gray; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void commonInit();
    void updateViews();
    void updateImageViewsWithIndex(int index);
    void addImageViewWithEntities(const QList<ImageEntity> &entities, int index);
    void imageViewWithEntity(const ImageEntity &entity, double width, int index);
    void setMemberImage(int index, const QImage &image);
    void loadAnImage();
    void cacheImage();
    void setImage(const QImage &image);
    QImage textAvatar(const QString &name, double width) const;

    QList<QWidget *> m_members;
    QList<QImage> m_memberImages;
    QList<QPointer<RQImageDownload>> m_downloads;
    QImage m_image;
    int m_imageCount = 0;
    int m_loadedCount = 0;
    QString m_cacheKey;
    QRect m_cacheRect;
    bool m_needGrayImage = false;
    quint64 m_generation = 0;
};
