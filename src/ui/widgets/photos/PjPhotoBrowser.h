#pragma once

#include "BaseViewController.h"
#include "PjPhoto.h"
#include "PjPhotoPageOwner.h"
#include "RQActivityIndicatorView.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <limits>
#include <memory>
#include <optional>

class PjCaptionView;
class PjGridViewController;
class PjPagingScrollView;
class PjPhotoBrowserDelegate;
class PjZoomingScrollView;
class QAbstractButton;
class RQBaseButton;
class RQNavigationBar;
struct RQNotification;

// The full-screen photo viewer the bill, attachment and hotel screens push: black pages of
// zoomable photos side by side, a translucent bar with the back button, the title ("3 of 5")
// and, when the opener allows it, a delete button; the bar fades out 5 seconds after it was
// last shown and comes back on a tap; a long press offers to save the photo to the album.
// Only the current photo and its neighbours keep their images. The opener is the delegate:
//
//     auto *browser = new PjPhotoBrowser(this);           // this: a PjPhotoBrowserDelegate
//     browser->setDisplayDeleteButton(canEdit);
//     browser->setCurrentPhotoIndex(tapped);
//     navigationController()->pushViewController(browser, true);
//
// A browser is made for one showing.
class PjPhotoBrowser : public BaseViewController, public PjPhotoPageOwner
{
    Q_OBJECT
public:
    static constexpr quint64 NoIndex = std::numeric_limits<quint64>::max();
    // Each page has this much black on either side.
    static constexpr int kPadding = 10;
    // Pages kept for reuse.
    static constexpr int kRecycledPageLimit = 2;

    explicit PjPhotoBrowser(PjPhotoBrowserDelegate *delegate, QWidget *parent = nullptr);
    // Shows a fixed list when there is no delegate.
    explicit PjPhotoBrowser(const QList<PjPhotoPtr> &photos, QWidget *parent = nullptr);
    ~PjPhotoBrowser() override;

    PjPhotoBrowserDelegate *delegate() const { return m_delegate; }
    void setDelegate(PjPhotoBrowserDelegate *delegate) { m_delegate = delegate; }

    bool zoomPhotosToFill() const override { return m_zoomPhotosToFill; }
    void setZoomPhotosToFill(bool fill) { m_zoomPhotosToFill = fill; }
    bool displayNavArrows() const { return m_displayNavArrows; }
    void setDisplayNavArrows(bool display) { m_displayNavArrows = display; }
    // There is no share sheet on this platform: the action button is never shown.
    bool displayActionButton() const { return false; }
    void setDisplayActionButton(bool display) { Q_UNUSED(display) }
    bool displayDeleteButton() const { return m_displayDeleteButton; }
    void setDisplayDeleteButton(bool display) { m_displayDeleteButton = display; }
    bool displaySelectionButtons() const { return m_displaySelectionButtons; }
    void setDisplaySelectionButtons(bool display) { m_displaySelectionButtons = display; }
    bool alwaysShowControls() const { return m_alwaysShowControls; }
    void setAlwaysShowControls(bool always) { m_alwaysShowControls = always; }
    bool enableGrid() const { return m_enableGrid; }
    void setEnableGrid(bool enable) { m_enableGrid = enable; }
    bool enableSwipeToDismiss() const { return m_enableSwipeToDismiss; }
    void setEnableSwipeToDismiss(bool enable) { m_enableSwipeToDismiss = enable; }
    bool enableLongPressToSavePhoto() const { return m_enableLongPressToSavePhoto; }
    bool startOnGrid() const { return m_startOnGrid; }
    void setStartOnGrid(bool start) { m_startOnGrid = start; }
    bool autoPlayOnAppear() const { return m_autoPlayOnAppear; }
    void setAutoPlayOnAppear(bool autoPlay) { m_autoPlayOnAppear = autoPlay; }
    quint64 delayToHideElements() const { return m_delayToHideElements; }
    void setDelayToHideElements(quint64 seconds) { m_delayToHideElements = seconds; }
    QString customImageSelectedIconName() const { return m_customImageSelectedIconName; }
    void setCustomImageSelectedIconName(const QString &name) { m_customImageSelectedIconName = name; }
    QString customImageSelectedSmallIconName() const { return m_customImageSelectedSmallIconName; }
    void setCustomImageSelectedSmallIconName(const QString &name) { m_customImageSelectedSmallIconName = name; }

    // ---- photos

    quint64 currentIndex() const { return m_currentPageIndex; }
    // Takes the delegate's list anew: the count, the title and the toolbar at once, the pages on
    // the next turn of the event loop.
    void reloadData();
    quint64 numberOfPhotos();
    PjPhotoPtr photoAtIndex(quint64 index);
    PjPhotoPtr thumbPhotoAtIndex(quint64 index);
    PjCaptionView *captionViewForPhotoAtIndex(quint64 index);
    bool photoIsSelectedAtIndex(quint64 index);
    void setPhotoSelected(bool selected, quint64 index);
    QImage imageForPhoto(const PjPhotoPtr &photo) override;
    void loadAdjacentPhotosIfNecessary(const PjPhotoPtr &photo);
    // Whether the slot of an index holds its item (false: never asked for, or released).
    bool holdsPhotoAtIndex(quint64 index) const;
    void releaseAllUnderlyingPhotos(bool keepCurrent);
    void didReceiveMemoryWarning();

    // ---- paging

    void setCurrentPhotoIndex(quint64 index);
    void jumpToPageAtIndex(quint64 index, bool animated);
    void showPreviousPhotoAnimated(bool animated);
    void showNextPhotoAnimated(bool animated);
    void gotoPreviousPage() { showPreviousPhotoAnimated(false); }
    void gotoNextPage() { showNextPhotoAnimated(false); }
    void tilePages();
    void updateVisiblePageStates();
    bool isDisplayingPageForIndex(quint64 index) const;
    PjZoomingScrollView *pageDisplayedAtIndex(quint64 index) const;
    PjZoomingScrollView *pageDisplayingPhoto(const PjPhoto *photo) const;
    QList<PjZoomingScrollView *> visiblePages() const;
    int recycledPageCount() const { return int(m_recycledPages.size()); }
    PjPagingScrollView *pagingScrollView() const { return m_pagingScrollView; }

    QRect frameForPagingScrollView() const;
    QRect frameForPageAtIndex(quint64 index) const;
    double contentWidthForPagingScrollView() const;
    double contentOffsetForPageAtIndex(quint64 index) const;
    QRect frameForCaptionView(PjCaptionView *caption, quint64 index) const;
    QRect frameForSelectedButton(QAbstractButton *button, quint64 index) const;
    QRect frameForPlayButton(QAbstractButton *button, quint64 index) const;

    // ---- bars and controls

    void setControlsHidden(bool hidden, bool animated, bool permanent);
    void hideControls() { setControlsHidden(true, true, false); }
    void showControls() { setControlsHidden(false, true, false); }
    void toggleControls() override { setControlsHidden(!areControlsHidden(), true, false); }
    bool areControlsHidden() const { return m_controlsHidden; }
    void cancelControlHiding() override;
    void hideControlsAfterDelay() override;
    void updateNavigation();

    // ---- toolbar: built and kept up to date (frame, items, opacity) but, as on the phone, never
    // placed on the screen; its opacity is the record of whether the controls are shown.
    QWidget *toolbar() const { return m_toolbar.get(); }
    QRect frameForToolbarAtOrientation() const;
    // Its items in order: "grid", "previous", "next", "fixed" (the 32-point space), "flexible".
    QStringList toolbarItemNames() const { return m_toolbarItemNames; }
    // The arrow items, made only with displayNavArrows; the grid item.
    QAbstractButton *previousButton() const { return m_previousButton; }
    QAbstractButton *nextButton() const { return m_nextButton; }
    QAbstractButton *gridButton() const { return m_gridButton; }
    double toolbarAlpha() const { return m_toolbarAlpha; }

    // ---- grid

    void showGridAnimated() { showGrid(true); }
    void showGrid(bool animated);
    void hideGrid();
    PjGridViewController *gridController() const;

    // ---- actions

    void doneButtonPressed();
    void back();
    // Tells the delegate to delete the current photo; the browser asks nothing itself.
    void deleteImage();
    // The long press on a photo that has its image: offers "保存至相册".
    void longPressed();
    void saveCurrentPhotoToAlbum();
    void playVideoAtIndex(quint64 index);
    quint64 currentVideoIndex() const { return m_currentVideoIndex; }
    // The spinner on a video's page while its address is being fetched (null when none is up).
    void setVideoLoadingIndicatorVisible(bool visible, quint64 pageIndex);
    RQActivityIndicatorView *videoLoadingIndicator() const { return m_currentVideoLoadingIndicator; }

    // ---- rotation: a window turned from tall to wide, or back, is the phone turned
    bool shouldAutorotateToInterfaceOrientation() const { return true; }
    void willRotateToInterfaceOrientation();
    void willAnimateRotationToInterfaceOrientation();
    void didRotateFromInterfaceOrientation();
    bool isRotating() const { return m_rotating; }
    quint64 pageIndexBeforeRotation() const { return m_pageIndexBeforeRotation; }

    void pressLeftBarButton(QObject *sender) override;
    void pressRightBarButton(QObject *sender) override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    QObject *ownerObject() override { return this; }

protected:
    void viewDidLoad() override;
    void viewDidAppear();
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initialisation();
    void performLayout();
    void layoutVisiblePages();
    void configurePage(PjZoomingScrollView *page, quint64 index);
    PjZoomingScrollView *dequeueRecycledPage();
    void didStartViewingPageAtIndex(quint64 index);
    void scrollViewDidScroll();
    void handleLoadingDidEnd(const RQNotification &note);
    void buildBarItems();
    RQBaseButton *makeBarPictureButton(const QString &image, void (PjPhotoBrowser::*action)());
    void buildToolbar();
    void buildToolbarItems();
    QAbstractButton *makeToolbarItem(const QString &name, const QString &image, void (PjPhotoBrowser::*action)());
    void setNavBarAppearance();
    void restorePreviousNavBarAppearance();
    // The navigation bar while it is this browser's to fade, else null.
    RQNavigationBar *ownBar();
    double barAlpha();
    void setBarAlpha(double alpha);
    void resetPhotos();
    void reloadPages();
    void clearCurrentVideo();
    void positionVideoLoadingIndicator();
    QAbstractButton *makeSelectionButton(quint64 index);
    QAbstractButton *makePlayButton();

    PjPhotoBrowserDelegate *m_delegate = nullptr;
    QList<PjPhotoPtr> m_fixedPhotosArray;
    bool m_zoomPhotosToFill = true;
    bool m_displayNavArrows = false;
    bool m_displayDeleteButton = false;
    bool m_displaySelectionButtons = false;
    bool m_alwaysShowControls = false;
    bool m_enableGrid = true;
    bool m_enableSwipeToDismiss = true;
    bool m_enableLongPressToSavePhoto = false;
    bool m_startOnGrid = false;
    bool m_autoPlayOnAppear = false;
    quint64 m_delayToHideElements = 5;
    QString m_customImageSelectedIconName;
    QString m_customImageSelectedSmallIconName;

    std::optional<quint64> m_photoCount;
    QList<PjPhotoPtr> m_photos;      // a null slot: not obtained yet, or released
    QList<PjPhotoPtr> m_thumbPhotos;
    PjPagingScrollView *m_pagingScrollView = nullptr;
    QList<QPointer<PjZoomingScrollView>> m_visiblePages;
    QList<QPointer<PjZoomingScrollView>> m_recycledPages;
    quint64 m_currentPageIndex = 0;
    quint64 m_previousPageIndex = NoIndex;
    quint64 m_pageIndexBeforeRotation = 0;
    QRect m_previousLayoutBounds;
    bool m_performingLayout = false;
    bool m_rotating = false;
    // The shape of the last layout: none yet, tall or wide.
    std::optional<bool> m_laidOutWide;
    bool m_viewIsActive = false;
    bool m_skipNextPagingScrollViewPositioning = false;
    bool m_viewHasAppearedInitially = false;
    bool m_hasBelongedToViewController = false;
    quint64 m_currentVideoIndex = NoIndex;
    QPointer<RQActivityIndicatorView> m_currentVideoLoadingIndicator;
    QPointF m_currentGridContentOffset;
    QPointer<PjGridViewController> m_gridController;

    bool m_controlsHidden = false;
    QPointer<QObject> m_controlVisibilityTimer;
    quint64 m_controlsAnimation = 0;
    bool m_isDoneButton = false;
    bool m_barItemsBuilt = false;
    bool m_pageReloadPending = false;
    bool m_didSavePreviousStateOfNavBar = false;
    QColor m_previousNavBarTintColor;
    std::unique_ptr<QWidget> m_toolbar;
    QPointer<QAbstractButton> m_previousButton;
    QPointer<QAbstractButton> m_nextButton;
    QPointer<QAbstractButton> m_gridButton;
    QStringList m_toolbarItemNames;
    double m_toolbarAlpha = 1;
};
