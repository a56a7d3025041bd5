#pragma once

#include "PjPhoto.h"
#include "PjTapDetectingImageViewDelegate.h"
#include "PjTapDetectingViewDelegate.h"

#include <QAbstractButton>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <limits>

class PjCaptionView;
class PjPhotoPageOwner;
class PjTapDetectingImageView;
class PjTapDetectingView;
class QLabel;
class RQCircularProgressView;

// One page of the photo browser: a black zoomable view of one photo item, centred while it is
// smaller than the page, with a loading ring while the item loads and a failure picture when
// it could not. Zoom and pan follow a scroll view's rules (zoom scale, its limits, content
// size and offset); the browser hands the page the user's drags, pinches and taps.
class PjZoomingScrollView : public QWidget, public PjTapDetectingViewDelegate, public PjTapDetectingImageViewDelegate
{
    Q_OBJECT
public:
    static constexpr quint64 NoIndex = std::numeric_limits<quint64>::max();

    explicit PjZoomingScrollView(PjPhotoPageOwner *browser, QWidget *parent = nullptr);

    quint64 index() const { return m_index; }
    void setIndex(quint64 index) { m_index = index; }
    PjPhotoPtr photo() const { return m_photo; }
    // Shows the item: its image when the browser has it, else the ring while it loads.
    void setPhoto(const PjPhotoPtr &photo);
    // The bars the browser placed for this page; the page only keeps them.
    PjCaptionView *captionView() const;
    void setCaptionView(PjCaptionView *view);
    QAbstractButton *selectedButton() const { return m_selectedButton; }
    void setSelectedButton(QAbstractButton *button) { m_selectedButton = button; }
    QAbstractButton *playButton() const { return m_playButton; }
    void setPlayButton(QAbstractButton *button) { m_playButton = button; }

    void prepareForReuse();
    bool displayingVideo() const;
    void setImageHidden(bool hidden);
    void displayImage();
    void displayImageFailure();
    void hideImageFailure();
    void hideLoadingIndicator();
    void showLoadingIndicator();
    double initialZoomScaleWithMinScale() const;
    void setMaxMinZoomScalesForCurrentBounds();

    // ---- scroll view state (points)

    double zoomScale() const { return m_zoomScale; }
    void setZoomScale(double scale, bool animated = false);
    double minimumZoomScale() const { return m_minimumZoomScale; }
    double maximumZoomScale() const { return m_maximumZoomScale; }
    QPointF contentOffset() const { return m_contentOffset; }
    void setContentOffset(const QPointF &offset);
    QSizeF contentSize() const { return m_contentSize; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    // Zooms so that the rectangle (image coordinates) fills the page.
    void zoomToRect(const QRectF &rect, bool animated);
    // The image's frame in content coordinates.
    QRectF imageFrame() const { return m_imageFrame; }

    // ---- the user's hand, as the browser passes it on

    // A drag may pan the photo (zoomed in, scrolling on) instead of turning the page.
    bool canPan() const;
    void beginDragging();
    void panBy(const QPointF &delta);
    void endDragging();
    // A pinch (or Ctrl + wheel) by a factor about a place on the page.
    void zoomBy(double factor, const QPointF &around);
    // A touch lifted at a place of the page after tapCount taps: told to the image or backdrop.
    void touchesEndedAt(const QPointF &point, int tapCount);
    void handleSingleTap(const QPointF &point);
    void handleDoubleTap(const QPointF &point);
    // Drops a bar toggle that a single tap scheduled.
    void cancelPendingToggle();

    PjTapDetectingView *backdrop() const { return m_backdrop; }
    PjTapDetectingImageView *imageView() const { return m_imageView; }
    RQCircularProgressView *loadingIndicator() const { return m_loadingIndicator; }
    QLabel *failureImageView() const { return m_failureImageView; }

    // The layout pass of a scroll view: backdrop, ring and failure picture placed, image centred.
    void layoutPage();

    void viewSingleTapDetected(PjTapDetectingView *view, const QPointF &touch) override;
    void viewDoubleTapDetected(PjTapDetectingView *view, const QPointF &touch) override;
    void imageViewSingleTapDetected(PjTapDetectingImageView *view, const QPointF &touch) override;
    void imageViewDoubleTapDetected(PjTapDetectingImageView *view, const QPointF &touch) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyZoom(double scale);
    QPointF clampedOffset(const QPointF &offset) const;
    QSizeF imageSize() const;
    bool browserAlive() const { return m_browserObject != nullptr; }

    PjPhotoPageOwner *m_browser = nullptr;
    QPointer<QObject> m_browserObject;
    quint64 m_index = NoIndex;
    PjPhotoPtr m_photo;
    QPointer<PjCaptionView> m_captionView;
    QPointer<QAbstractButton> m_selectedButton;
    QPointer<QAbstractButton> m_playButton;

    PjTapDetectingView *m_backdrop = nullptr;
    PjTapDetectingImageView *m_imageView = nullptr;
    RQCircularProgressView *m_loadingIndicator = nullptr;
    QLabel *m_failureImageView = nullptr;
    QPointer<QObject> m_pendingToggle;

    double m_zoomScale = 1;
    double m_minimumZoomScale = 1;
    double m_maximumZoomScale = 1;
    QPointF m_contentOffset;
    QSizeF m_contentSize;
    QRectF m_imageFrame;
    bool m_scrollEnabled = true;
    quint64 m_zoomAnimation = 0;
};
