/*
 * Shows one photo in a grid and is handed from photo to photo as the grid scrolls. setPhoto
 * chooses between the ring and the failure sign, and displayImage copies the photo's picture into
 * m_image, which is what paintEvent draws. When a load ends, a notification brings the cell to
 * displayImage or showImageFailure. Taps and check button presses travel to the grid controller or
 * its browser with m_index, so the index must be set before the cell is used. prepareForReuse
 * drops the old photo before the next one arrives.
 */
#include "PjGridCell.h"

#include "PjGridViewController.h"
#include "PjImageFailureView.h"
#include "PjPhotoLoadingRing.h"
#include "PjPhotoBrowser.h"
#include "RQBaseButton.h"
#include "RQImage.h"
#include "RQNotificationCenter.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

PjGridCell::PjGridCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PjGridCell"));

    m_videoIndicator = new QLabel(this);
    const QPixmap video = RQImage::pixmapNamed(QStringLiteral("PjPhotoBrowser.bundle/VideoOverlay"));
    m_videoIndicator->setPixmap(video);
    m_videoIndicator->resize(video.deviceIndependentSize().toSize());
    m_videoIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_selectedButton = new RQBaseButton(this);
    m_selectedButton->setObjectName(QStringLiteral("PjGridSelectionButton"));
    m_selectedButton->setImage(RQImage::pixmapNamed(QStringLiteral("PjPhotoBrowser.bundle/ImageSelectedSmallOff")),
                               RQBaseButton::Normal);
    m_selectedButton->setImage(RQImage::pixmapNamed(QStringLiteral("PjPhotoBrowser.bundle/ImageSelectedSmallOn")),
                               RQBaseButton::Selected);
    m_selectedButton->resize(44, 44);
    m_selectedButton->hide();
    connect(m_selectedButton, &QAbstractButton::pressed, this, &PjGridCell::selectionButtonPressed);

    // The lambda reads m_photo when it is called, so the ring follows whichever photo the cell
    // holds after reuse.
    m_loadingIndicator = new PjPhotoLoadingRing([this] { return m_photo.data(); }, this);
    m_loadingIndicator->setObjectName(QStringLiteral("PjGridLoadingIndicator"));

    RQNotificationCenter::addObserver(this, QString::fromLatin1(kPjPhotoLoadingDidEndNotification),
                                      [this](const RQNotification &note) { handleLoadingDidEnd(note); });
}

PjGridCell::~PjGridCell()
{
    // The observer's lambda captures this, so it must be gone before the cell is.
    RQNotificationCenter::removeObserver(this);
}

PjGridViewController *PjGridCell::gridController() const
{
    return m_gridController;
}

void PjGridCell::setGridController(PjGridViewController *grid)
{
    m_gridController = grid;
    if (grid && grid->browser() && !grid->browser()->customImageSelectedSmallIconName().isEmpty())
        m_selectedButton->setImage(RQImage::pixmapNamed(grid->browser()->customImageSelectedSmallIconName()),
                                   RQBaseButton::Selected);
}

// Dropping the photo makes a late notification about it fail the match in handleLoadingDidEnd. The
// index, selection mode and selected flag keep their old values here; the grid's configureCell
// overwrites them.
void PjGridCell::prepareForReuse()
{
    m_photo.reset();
    m_gridController = nullptr;
    m_image = QImage();
    m_loadingIndicator->setProgress(0);
    m_selectedButton->hide();
    hideImageFailure();
    update();
}

// Leaves m_image alone even when the photo already has its picture: displayImage must follow to
// put it on screen.
void PjGridCell::setPhoto(const PjPhotoPtr &photo)
{
    m_photo = photo;
    m_videoIndicator->setVisible(photo && photo->isVideo());
    if (photo) {
        if (!photo->underlyingImage().isNull())
            hideLoadingIndicator();
        else
            showLoadingIndicator();
    } else {
        showImageFailure();
    }
}

void PjGridCell::displayImage()
{
    m_image = m_photo ? m_photo->underlyingImage() : QImage();
    m_selectedButton->setVisible(m_selectionMode);
    // The ring was created after the button and so lies above it until the button is raised.
    m_selectedButton->raise();
    hideImageFailure();
    update();
}

void PjGridCell::setIsSelected(bool selected)
{
    m_isSelected = selected;
    m_selectedButton->setSelected(selected);
}

void PjGridCell::selectionButtonPressed()
{
    // Flipped on touch down; the cell's own flag follows the browser's answer later.
    const bool selected = !m_selectedButton->isSelected();
    m_selectedButton->setSelected(selected);
    if (m_gridController && m_gridController->browser())
        m_gridController->browser()->setPhotoSelected(selected, m_index);
}

void PjGridCell::showLoadingIndicator()
{
    m_loadingIndicator->setProgress(0);
    m_loadingIndicator->show();
    hideImageFailure();
    layoutCell();
}

void PjGridCell::hideLoadingIndicator()
{
    m_loadingIndicator->hide();
}

void PjGridCell::showImageFailure()
{
    // A photo that reports emptyImage gets no failure sign, while a missing photo does. In both
    // cases the ring goes and the old picture is cleared.
    if (!(m_photo && m_photo->emptyImage())) {
        if (!m_failureImageView) {
            m_failureImageView = new PjImageFailureView(this);
            m_failureImageView->setObjectName(QStringLiteral("PjGridFailureImage"));
            // A child added to a parent that is already visible stays hidden until it is shown.
            m_failureImageView->show();
        }
        layoutCell();
    }
    hideLoadingIndicator();
    m_image = QImage();
    update();
}

void PjGridCell::hideImageFailure()
{
    delete m_failureImageView;
    m_failureImageView = nullptr;
}

void PjGridCell::handleLoadingDidEnd(const RQNotification &note)
{
    PjPhoto *photo = PjPhoto::photoOfNotification(note);
    // The notification may concern a photo in another cell, or one this cell has since given up,
    // so the pointers are compared.
    if (!photo || !m_photo || photo != m_photo.data())
        return;
    if (!photo->underlyingImage().isNull())
        displayImage();
    else
        showImageFailure();
    hideLoadingIndicator();
}

void PjGridCell::layoutCell()
{
    // Rounds down to whole points: a view 40 wide in a cell 105 wide goes to 32, not 32.5.
    const auto centred = [this](QWidget *view) {
        view->move(int(std::floor(float(width() - view->width()) / 2)),
                   int(std::floor(float(height() - view->height()) / 2)));
    };
    centred(m_loadingIndicator);
    if (m_failureImageView)
        centred(m_failureImageView);
    m_selectedButton->move(width() - m_selectedButton->width(), 0);
    m_videoIndicator->move(width() - m_videoIndicator->width() - 10, height() - m_videoIndicator->height() - 10);
}

void PjGridCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCell();
}

void PjGridCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0.12, 0.12, 0.12));
    if (m_image.isNull())
        return;
    // Set after the background fill, so a press fades the picture towards the dark grey and leaves
    // the background as it is.
    painter.setOpacity(m_pressed ? 0.6 : 1.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Aspect fill: the picture covers the square, its middle shown.
    const QSizeF image = m_image.size();
    // The larger ratio wins, so neither side is left bare. For a 400 by 200 image in a 100 by 100
    // cell the ratios are 0.25 and 0.5; at 0.5 the cell shows 200 by 200 image pixels, starting at
    // x 100, y 0.
    const double scale = qMax(width() / image.width(), height() / image.height());
    const QSizeF shown(width() / scale, height() / scale);
    const QRectF source(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown);
    painter.drawImage(QRectF(rect()), m_image, source);
}

void PjGridCell::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    update();
    event->accept();
}

void PjGridCell::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    update();
    // The release comes here even when the pointer has left the cell, so sliding off before
    // letting go cancels the tap.
    if (rect().contains(event->position().toPoint()) && m_gridController)
        m_gridController->didSelectItemAtIndex(m_index);
    event->accept();
}

#include "moc_PjGridCell.cpp"
