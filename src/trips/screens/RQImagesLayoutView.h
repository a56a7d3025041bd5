#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

// A strip of small images, one view per image, as high as the strip and 5 points apart, laid
// out from the left edge rightwards (direction 0) or from the right edge leftwards (direction 1).
// An element is a picture (QPixmap or QImage), the name of one of the application's images, or
// a web address (a text starting with http:// or https://, or a QUrl) that the image loader
// fetches while the placeholder shows. Any other kind of element is left out.
class RQImagesLayoutView : public QWidget
{
    Q_OBJECT
public:
    enum Direction : quint64 { FromLeft = 0, FromRight = 1 };

    explicit RQImagesLayoutView(QWidget *parent = nullptr);

    quint64 layoutDirection() const { return m_layoutDirection; }
    void setLayoutDirection(quint64 direction);

    void setImages(const QList<QPixmap> &images);
    // Application image names.
    void setImageNames(const QStringList &names);
    // Web addresses, with the placeholder "banner-experience".
    void setImageURLStringArray(const QStringList &addresses);
    void setImageURLStringArray(const QStringList &addresses, const QPixmap &placeholder);
    void setImageArray(const QVariantList &elements, const QPixmap &placeholder);

    // The image views in the order of the elements.
    QList<QWidget *> imageViewArray() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    // The width a view takes: its picture's own width when narrower than the strip is high.
    int widthOf(QWidget *view) const;

    quint64 m_layoutDirection = FromLeft;
    QList<QPointer<QWidget>> m_imageViewArray;
};
