/*
 * Draws the model's shown pictures as a grid and passes left clicks to the model as selection
 * toggles. Painting and hit testing share itemSide and tileRect, so they agree on where a tile
 * lies. Painting also drives loading: a tile with no cached thumbnail starts a read on the thread
 * pool, and the result is posted back to the GUI thread, cached and repainted. The height is set
 * in reload, which therefore has to follow a change of the shown list.
 */
#include "RQAlbumGridView.h"

#include "RQAlbumPickerModel.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QThreadPool>

namespace {
// Entries are inserted at the default cost of 1, so this limit counts thumbnails, not bytes.
constexpr int kAlbumThumbnailCacheSize = 600;
constexpr int kAlbumMarkSide = 22;
} // namespace

RQAlbumGridView::RQAlbumGridView(RQAlbumPickerModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_thumbnails(kAlbumThumbnailCacheSize)
{
    setObjectName(QStringLiteral("albumGrid"));
    // Qt no longer clears the background with this set, so paintEvent has to fill the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(model, &RQAlbumPickerModel::selectionChanged, this, qOverload<>(&QWidget::update));
}

int RQAlbumGridView::itemSide() const
{
    const int available = parentWidget() ? parentWidget()->width() : width();
    // A parent 375 wide gives (375 - 20) / 4 = 88, with 3 left over at the right edge. The minimum
    // of 1 keeps a very narrow parent from giving an empty or negative tile.
    return qMax(1, (available - kGutter * (kColumns + 1)) / kColumns);
}

QRect RQAlbumGridView::tileRect(int index) const
{
    const int side = itemSide();
    const int row = index / kColumns;
    const int column = index % kColumns;
    return QRect(kGutter + column * (side + kGutter), kGutter + row * (side + kGutter), side, side);
}

int RQAlbumGridView::indexAt(const QPoint &point) const
{
    const int side = itemSide();
    const int column = (point.x() - kGutter) / (side + kGutter);
    const int row = (point.y() - kGutter) / (side + kGutter);
    // Integer division rounds toward zero, so a point just left of or above the first tile would
    // otherwise count as column or row 0.
    if (point.x() < kGutter || point.y() < kGutter || column >= kColumns)
        return -1;
    const int index = row * kColumns + column;
    // The containment test rejects the gutters: with side 88, x = 94 divides to column 0, but that
    // tile ends at 91.
    if (index >= m_model->shownAssets().size() || !tileRect(index).contains(point))
        return -1;
    return index;
}

void RQAlbumGridView::reload()
{
    const int count = int(m_model->shownAssets().size());
    // Rounds up so a part-filled row gets its full height: 9 pictures make 3 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    const int width = parentWidget() ? parentWidget()->width() : this->width();
    resize(width, kGutter + rows * (itemSide() + kGutter));
    update();
}

bool RQAlbumGridView::hasThumbnail(int index) const
{
    const QList<RQPhotoAsset> assets = m_model->shownAssets();
    return index >= 0 && index < assets.size() && m_thumbnails.contains(assets.at(index).filePath());
}

void RQAlbumGridView::requestThumbnail(const QString &file)
{
    // Repaints ask again while a read is under way; this keeps it to one read per file.
    if (m_loading.contains(file))
        return;
    m_loading.insert(file);
    ++m_requested;
    // Measured in device pixels, and here rather than in the pool task, which must not touch the
    // widget: side 88 at ratio 2 reads for 176.
    const int side = itemSide() * devicePixelRatio();
    const QPointer<RQAlbumGridView> self(this);
    QThreadPool::globalInstance()->start([self, file, side] {
        // The square's worth of picture: the short side fills the tile.
        QImage image = RQPhotoAlbum::readImage(RQPhotoAsset(file, RQPhotoAsset::Image), QSize(side * 3, side * 3));
        if (!image.isNull())
            image = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // Posted to the application object because the grid may be gone by now; self is tested on
        // the GUI thread, where widgets are destroyed.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, file, image] {
                if (!self)
                    return;
                self->m_loading.remove(file);
                // An unreadable file keeps a grey tile rather than being asked for again.
                self->m_thumbnails.insert(file, new QImage(image.isNull() ? QImage(1, 1, QImage::Format_RGB32) : image));
                self->update();
            },
            Qt::QueuedConnection);
    });
}

void RQAlbumGridView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<RQPhotoAsset> assets = m_model->shownAssets();
    const int side = itemSide();
    // With side 88, an exposed strip from 200 to 400 covers rows 2 to 4, so no thumbnails are
    // requested for rows outside it.
    const int firstRow = qMax(0, (event->rect().top() - kGutter) / (side + kGutter));
    const int lastRow = (event->rect().bottom() - kGutter) / (side + kGutter);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int index = row * kColumns + column;
            if (index >= assets.size())
                return;
            const QRect tile = tileRect(index);
            const QString file = assets.at(index).filePath();
            // A width of 1 marks a file that could not be read: it is painted grey but not
            // requested again while it stays cached. A thumbnail pushed out of the cache is
            // requested at its next painting.
            if (const QImage *thumbnail = m_thumbnails.object(file); thumbnail && thumbnail->width() > 1) {
                // Cuts the centred square: a 264 by 176 thumbnail is drawn from x = 44, 176 wide.
                const QRect source((thumbnail->width() - qMin(thumbnail->width(), thumbnail->height())) / 2,
                                   (thumbnail->height() - qMin(thumbnail->width(), thumbnail->height())) / 2,
                                   qMin(thumbnail->width(), thumbnail->height()), qMin(thumbnail->width(), thumbnail->height()));
                painter.drawImage(tile, *thumbnail, source);
            } else {
                painter.fillRect(tile, QColor(235, 235, 235));
                if (!thumbnail)
                    const_cast<RQAlbumGridView *>(this)->requestThumbnail(file);
            }
            // The choice mark: a white ring, or a blue disc with the choice's number.
            const QRectF mark(tile.right() - kAlbumMarkSide - 3, tile.top() + 4, kAlbumMarkSide, kAlbumMarkSide);
            const int number = m_model->selectionNumber(file);
            if (number > 0) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(RQColor::importantBlueColor());
                painter.drawEllipse(mark);
                painter.setPen(Qt::white);
                painter.setFont(RQFont::UIFontOfSize(13));
                painter.drawText(mark, Qt::AlignCenter, QString::number(number));
                // Without this the frame would be filled with the blue brush and cover the
                // picture.
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(RQColor::importantBlueColor(), 3));
                painter.drawRect(tile.adjusted(1, 1, -2, -2));
            } else {
                painter.setBrush(QColor(0, 0, 0, 60));
                painter.setPen(QPen(Qt::white, 1.5));
                painter.drawEllipse(mark);
            }
        }
    }
}

void RQAlbumGridView::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().toPoint());
    if (index < 0 || event->button() != Qt::LeftButton)
        return;
    // No repaint is asked for here; it follows from the model's selectionChanged signal, connected
    // in the constructor.
    if (!m_model->toggle(m_model->shownAssets().at(index).filePath()))
        emit refused();
}

#include "moc_RQAlbumGridView.cpp"
