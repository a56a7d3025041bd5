/*
 * Shows a list of photos as pages in a sideways pager, with fading controls, an optional grid and
 * video playback. Photos come from a delegate or a fixed list, are fetched into slots on first
 * use, and lose their images once they are more than one page away. Scrolling runs tilePages(),
 * which recycles and fills page views, and then didStartViewingPageAtIndex() when the middle of
 * the pager enters another page. Images arrive through the load-end notification, which finds the
 * page by its photo. The flags m_performingLayout, m_rotating and m_viewIsActive keep scroll
 * signals from changing the current page during layout, during a turn or before the browser is
 * shown.
 */
#include "PjPhotoBrowser.h"

#include "RQNavigationItem.h"
#include "BaseNavigationController.h"
#include "PjCaptionView.h"
#include "PjGridViewController.h"
#include "PjPagingScrollView.h"
#include "PjPhotoBrowserDelegate.h"
#include "PjVideoPlayerViewController.h"
#include "PjZoomingScrollView.h"
#include "QrnActionSheet.h"
#include "QrnOverlay.h"
#include "RQBarButtonItem.h"
#include "RQBaseButton.h"
#include "RQImage.h"
#include "RQImageLoader.h"
#include "RQNavigationBar.h"
#include "RQNotificationCenter.h"
#include "RQPhotoAlbum.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQStatusBar.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>
#include <QLoggingCategory>
#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcPhotoBrowser, "tvx.photos")

constexpr int kBrowserControlsMs = 350;
constexpr int kBrowserControlsSlide = 20;

QString photoBrowserWord(const char *key)
{
    // The application's string table holds the words ("3 / 5"); a key it lacks shows as it is.
    return QCoreApplication::translate("PjPhotoBrowser", key);
}

} // namespace

PjPhotoBrowser::PjPhotoBrowser(PjPhotoBrowserDelegate *delegate, QWidget *parent)
    : BaseViewController(parent)
    , m_delegate(delegate)
{
    initialisation();
}

PjPhotoBrowser::PjPhotoBrowser(const QList<PjPhotoPtr> &photos, QWidget *parent)
    : BaseViewController(parent)
    , m_fixedPhotosArray(photos)
{
    initialisation();
}

// Shared by both constructors. The delegate is not asked for anything yet; the count and the
// photos are fetched when first needed.
void PjPhotoBrowser::initialisation()
{
    setObjectName(QStringLiteral("PjPhotoBrowser"));
    setHidesBottomBarWhenPushed(true);
    // Until a grid has been closed there is no offset to return to, so the largest possible y
    // stands in for one. hideGrid() replaces it with the real offset.
    m_currentGridContentOffset = QPointF(0, std::numeric_limits<double>::max());
    // The notification arrives for the items of other owners too; handleLoadingDidEnd() drops
    // those that no visible page shows.
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kPjPhotoLoadingDidEndNotification),
                                      [this](const RQNotification &note) { handleLoadingDidEnd(note); });
}

PjPhotoBrowser::~PjPhotoBrowser()
{
    clearCurrentVideo();
    // Observation ends before the photos are released, so no load that finishes now reaches a
    // browser being taken down.
    RQNotificationCenter::removeObserver(this);
    releaseAllUnderlyingPhotos(false);
    // Does nothing when viewWillDisappear() has already given the bar back, because the
    // saved-state flag is cleared by then.
    restorePreviousNavBarAppearance();
    // The decoded pictures of this showing are of no use to the next screen.
    RQImageLoader::sharedManager()->clearMemory();
}

// ---- photos

quint64 PjPhotoBrowser::numberOfPhotos()
{
    // The answer is kept until resetPhotos() drops it. A delegate whose data changed therefore has
    // to call reloadData(), or the old count stays in use.
    if (!m_photoCount) {
        if (m_delegate)
            m_photoCount = m_delegate->numberOfPhotosInPhotoBrowser(this);
        else
            m_photoCount = quint64(m_fixedPhotosArray.size());
    }
    return *m_photoCount;
}

// Gives the item in the slot, fetching it on first use. An index past the slots gives null. A null
// answer from the source is not remembered, so the next call asks again.
PjPhotoPtr PjPhotoBrowser::photoAtIndex(quint64 index)
{
    if (index >= quint64(m_photos.size()))
        return {};
    PjPhotoPtr &slot = m_photos[qsizetype(index)];
    if (!slot) {
        PjPhotoPtr photo = m_delegate ? m_delegate->photoBrowserPhotoAtIndex(this, index)
                                      : m_fixedPhotosArray.value(qsizetype(index));
        if (photo)
            slot = photo;
    }
    return slot;
}

// Works like photoAtIndex(), but needs a delegate that offers thumbnails; a browser made from a
// fixed list gives null here.
PjPhotoPtr PjPhotoBrowser::thumbPhotoAtIndex(quint64 index)
{
    if (index >= quint64(m_thumbPhotos.size()) || !m_delegate || !m_delegate->answersThumbPhotos())
        return {};
    PjPhotoPtr &slot = m_thumbPhotos[qsizetype(index)];
    if (!slot) {
        if (PjPhotoPtr photo = m_delegate->photoBrowserThumbPhotoAtIndex(this, index))
            slot = photo;
    }
    return slot;
}

// Looks at the slot without filling it, so it can be asked freely without making the delegate
// create an item.
bool PjPhotoBrowser::holdsPhotoAtIndex(quint64 index) const
{
    return index < quint64(m_photos.size()) && m_photos.at(qsizetype(index));
}

PjCaptionView *PjPhotoBrowser::captionViewForPhotoAtIndex(quint64 index)
{
    PjCaptionView *caption = nullptr;
    // The delegate has three possible answers. No value means the default caption built from the
    // photo's text, a null pointer means no caption at all, and a view is used as it is.
    const std::optional<PjCaptionView *> own =
        m_delegate ? m_delegate->photoBrowserCaptionViewForPhotoAtIndex(this, index) : std::nullopt;
    if (own) {
        caption = *own;
    } else {
        const PjPhotoPtr photo = photoAtIndex(index);
        if (photo && !photo->caption().isNull())
            caption = new PjCaptionView(photo);
    }
    if (caption) {
        // setControlsHidden() fades captions through this effect. Its first value follows the
        // current state, so a page scrolled in while the controls are hidden does not bring a
        // visible caption with it.
        auto *effect = new QGraphicsOpacityEffect(caption);
        effect->setOpacity(m_controlsHidden ? 0 : 1);
        caption->setGraphicsEffect(effect);
    }
    return caption;
}

bool PjPhotoBrowser::photoIsSelectedAtIndex(quint64 index)
{
    if (!m_displaySelectionButtons || !m_delegate)
        return false;
    // A delegate that gives no answer counts as not selected.
    return m_delegate->photoBrowserIsPhotoSelectedAtIndex(this, index).value_or(false);
}

// Only passes the change on. The selection itself lives with the delegate, and
// photoIsSelectedAtIndex() reads it back from there.
void PjPhotoBrowser::setPhotoSelected(bool selected, quint64 index)
{
    if (m_displaySelectionButtons && m_delegate)
        m_delegate->photoBrowserPhotoAtIndexSelectedChanged(this, index, selected);
}

QImage PjPhotoBrowser::imageForPhoto(const PjPhotoPtr &photo)
{
    if (!photo)
        return QImage();
    const QImage image = photo->underlyingImage();
    if (!image.isNull())
        return image;
    // A null return means that a load has been asked for. The picture then reaches its page
    // through handleLoadingDidEnd(), not through this call.
    photo->loadUnderlyingImageAndNotify();
    return QImage();
}

void PjPhotoBrowser::loadAdjacentPhotosIfNecessary(const PjPhotoPtr &photo)
{
    // Preloading spreads from the current page alone. When a neighbour finishes loading, its page
    // is not the current one, so the chain stops there and does not run through the whole list.
    PjZoomingScrollView *page = pageDisplayingPhoto(photo.data());
    if (!page || page->index() != m_currentPageIndex)
        return;
    const quint64 count = numberOfPhotos();
    if (m_currentPageIndex > 0) {
        // The slot is filled here even if the page was never shown, so by the time the user swipes
        // the image may already be in place.
        const PjPhotoPtr previous = photoAtIndex(m_currentPageIndex - 1);
        if (previous && previous->underlyingImage().isNull())
            previous->loadUnderlyingImageAndNotify();
    }
    if (m_currentPageIndex + 1 < count) {
        const PjPhotoPtr next = photoAtIndex(m_currentPageIndex + 1);
        if (next && next->underlyingImage().isNull())
            next->loadUnderlyingImageAndNotify();
    }
}

void PjPhotoBrowser::handleLoadingDidEnd(const RQNotification &note)
{
    PjPhoto *photo = PjPhoto::photoOfNotification(note);
    // The pointer is first used for comparison with the visible pages. An item that scrolled away
    // or belongs to something else finds no page and is ignored.
    PjZoomingScrollView *page = photo ? pageDisplayingPhoto(photo) : nullptr;
    if (!page)
        return;
    if (!photo->underlyingImage().isNull()) {
        page->displayImage();
        loadAdjacentPhotosIfNecessary(page->photo());
    } else {
        page->displayImageFailure();
    }
    updateNavigation();
}

// Drops the images but leaves the slots filled, so the items can load again later. With
// keepCurrent the photo on screen keeps its picture; the thumbnails lose theirs in either case.
void PjPhotoBrowser::releaseAllUnderlyingPhotos(bool keepCurrent)
{
    const PjPhotoPtr current = keepCurrent ? photoAtIndex(m_currentPageIndex) : PjPhotoPtr();
    // Iterating over a copy keeps the items alive and the loop valid, whatever an overriding
    // unloadUnderlyingImage() does to the browser meanwhile.
    const QList<PjPhotoPtr> photos = m_photos;
    for (const PjPhotoPtr &photo : photos) {
        if (photo && photo != current)
            photo->unloadUnderlyingImage();
    }
    const QList<PjPhotoPtr> thumbs = m_thumbPhotos;
    for (const PjPhotoPtr &photo : thumbs) {
        if (photo)
            photo->unloadUnderlyingImage();
    }
}

void PjPhotoBrowser::didReceiveMemoryWarning()
{
    releaseAllUnderlyingPhotos(true);
    // Recycled pages are hidden spares, so tilePages() simply makes new ones when it needs them.
    for (const QPointer<PjZoomingScrollView> &page : std::as_const(m_recycledPages))
        delete page.data();
    m_recycledPages.clear();
}

void PjPhotoBrowser::reloadData()
{
    resetPhotos();
    // Before the view is loaded the lists are all there is to renew; viewDidLoad() builds the
    // pages from them later.
    if (!isViewLoaded() || !m_pagingScrollView)
        return;
    // The list, the title and the toolbar are new at once. The pages follow once the event at
    // work has been delivered: a delete's reload comes inside the click on the delete button,
    // and nothing of the window is taken away or laid out anew under that click.
    buildToolbarItems();
    updateNavigation();
    // Several reloads in one turn share a single page rebuild. Each has already reset the lists,
    // so the rebuild sees the newest data.
    if (m_pageReloadPending)
        return;
    m_pageReloadPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pageReloadPending = false;
            reloadPages();
        },
        Qt::QueuedConnection);
}

void PjPhotoBrowser::resetPhotos()
{
    // The cached count has to go first, otherwise the next line would return the old number.
    m_photoCount.reset();
    const quint64 count = numberOfPhotos();
    // Has to come before the slots are replaced, since it works through the old lists.
    releaseAllUnderlyingPhotos(true);
    m_photos = QList<PjPhotoPtr>(qsizetype(count));
    m_thumbPhotos = QList<PjPhotoPtr>(qsizetype(count));
    // Keeps the index inside the new list. With five photos and index 4 shown, deleting one leaves
    // a count of 4, and min(4, 3) gives index 3. An empty list is treated apart because count - 1
    // would wrap around to a huge unsigned number.
    m_currentPageIndex = count > 0 ? qMin(m_currentPageIndex, count - 1) : 0;
}

void PjPhotoBrowser::reloadPages()
{
    if (!m_pagingScrollView)
        return;
    // Pages, captions, buttons and the video spinner are direct children of the content view, so
    // this one sweep clears them. The list is a copy, which makes deleting inside the loop valid.
    const QList<QWidget *> leftovers =
        m_pagingScrollView->contentView()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : leftovers)
        delete child;
    // The page lists still hold guarded pointers to the deleted widgets here; performLayout()
    // clears them before it tiles again.
    performLayout();
    updateGeometry();
}

// ---- view

void PjPhotoBrowser::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Starting on the grid implies having one, but a grid needs thumbnails from the delegate. If
    // those are missing both flags end up false, and the browser opens on its pages.
    if (m_startOnGrid)
        m_enableGrid = true;
    if (m_enableGrid)
        m_enableGrid = m_delegate && m_delegate->answersThumbPhotos();
    if (!m_enableGrid)
        m_startOnGrid = false;

    setEdgesForExtendedLayout(RectEdgeAll);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setFocusPolicy(Qt::StrongFocus);

    // The pager has to exist before reloadPages() runs, since that method returns at once without
    // it.
    m_pagingScrollView = new PjPagingScrollView(this);
    m_pagingScrollView->setGeometry(frameForPagingScrollView());
    m_pagingScrollView->setContentWidth(contentWidthForPagingScrollView());
    connect(m_pagingScrollView, &PjPagingScrollView::scrolled, this, &PjPhotoBrowser::scrollViewDidScroll);
    // A drag fades the controls out. The call is not permanent, but no new hide is scheduled as
    // the controls are already hidden.
    connect(m_pagingScrollView, &PjPagingScrollView::willBeginDragging, this, [this] {
        setControlsHidden(true, true, false);
    });
    connect(m_pagingScrollView, &PjPagingScrollView::didEndDecelerating, this, &PjPhotoBrowser::updateNavigation);
    connect(m_pagingScrollView, &PjPagingScrollView::verticalSwipe, this, [this] {
        if (m_enableSwipeToDismiss)
            doneButtonPressed();
    });
    m_enableLongPressToSavePhoto = true;
    connect(m_pagingScrollView, &PjPagingScrollView::longPressBegan, this, &PjPhotoBrowser::longPressed);
    buildToolbar();

    // Order matters: resetPhotos() fixes the count and the current index, and reloadPages()
    // derives the content width, the offset and the first pages from them.
    resetPhotos();
    reloadPages();
    updateSubviews();
}

void PjPhotoBrowser::performLayout()
{
    // Setting the offset below may emit scroll signals. With this flag up scrollViewDidScroll()
    // ignores them, so the current index is not recomputed from a half-finished layout.
    m_performingLayout = true;
    for (const QPointer<PjZoomingScrollView> &page : std::as_const(m_recycledPages))
        delete page.data();
    // Cleared without deleting: reloadPages() has already deleted the content view's children, so
    // these entries would point to nothing.
    m_visiblePages.clear();
    m_recycledPages.clear();
    buildBarItems();
    buildToolbarItems();
    updateNavigation();
    m_pagingScrollView->setGeometry(frameForPagingScrollView());
    // The width comes before the offset so that the pager knows its full range when it is told to
    // go to the current page.
    m_pagingScrollView->setContentWidth(contentWidthForPagingScrollView());
    m_pagingScrollView->setContentOffset(contentOffsetForPageAtIndex(m_currentPageIndex));
    tilePages();
    m_performingLayout = false;
}

// Chooses the bar buttons from the browser's place on the stack: the first screen gets a done
// button, a later one gets back and, if wanted, delete. It is called from performLayout() and
// again from viewWillAppear(), because the first call may come before the stack holds the browser.
void PjPhotoBrowser::buildBarItems()
{
    BaseNavigationController *nav = navigationController();
    if (!nav || !nav->viewControllers().contains(this))
        return; // not on a stack yet: its place decides the buttons
    // Set only once a stack is known, so an early call leaves the work to a later one, and
    // repeated layouts do not make new buttons.
    if (m_barItemsBuilt)
        return;
    m_barItemsBuilt = true;
    const bool isRoot = nav->viewControllers().value(0) == this;
    // doneButtonPressed() and pressRightBarButton() read this flag to tell a presented browser
    // from a pushed one.
    m_isDoneButton = isRoot;
    RQNavigationItem *item = navigationItem();
    if (isRoot) {
        leftBarButton()->setHidden(true);
        setRightBarButtonWithTitle(QStringLiteral("完成"), QString());
        return;
    }
    // Pictures as large as their images, each behind an 8-point space from the bar's margin.
    RQBaseButton *backButton = makeBarPictureButton(QStringLiteral("public_back_btu_normal"), &PjPhotoBrowser::back);
    backButton->setObjectName(QStringLiteral("PjPhotoBrowserBackButton"));
    item->setLeftBarButtonItems({RQBarButtonItem::fixedSpace(8), RQBarButtonItem::itemWithCustomView(backButton)});
    setLeftBarButton(backButton);
    if (m_displayDeleteButton) {
        RQBaseButton *deleteButton = makeBarPictureButton(QStringLiteral("image_delete"), &PjPhotoBrowser::deleteImage);
        deleteButton->setObjectName(QStringLiteral("PjPhotoBrowserDeleteButton"));
        item->setRightBarButtonItems({RQBarButtonItem::fixedSpace(8), RQBarButtonItem::itemWithCustomView(deleteButton)});
        setRightBarButton(deleteButton);
    }
}

RQBaseButton *PjPhotoBrowser::makeBarPictureButton(const QString &image, void (PjPhotoBrowser::*action)())
{
    auto *button = new RQBaseButton;
    const QPixmap picture = RQImage::pixmapNamed(image);
    button->setBackgroundImage(picture, RQBaseButton::Normal);
    button->resize(picture.deviceIndependentSize().toSize());
    connect(button, &QAbstractButton::clicked, this, action);
    return button;
}

QAbstractButton *PjPhotoBrowser::makeToolbarItem(const QString &name, const QString &image,
                                                 void (PjPhotoBrowser::*action)())
{
    auto *item = new QToolButton(m_toolbar.get());
    // The object name is more than a label: buildToolbarItems() compares it with the names in the
    // row to decide whether the button is visible.
    item->setObjectName(name);
    item->setAutoRaise(true);
    item->setIcon(QIcon(RQImage::pixmapNamed(image)));
    connect(item, &QToolButton::clicked, this, action);
    return item;
}

void PjPhotoBrowser::buildToolbar()
{
    // White items on the black translucent bar; never placed in the view.
    m_toolbar = std::make_unique<QWidget>();
    m_toolbar->setObjectName(QStringLiteral("PjPhotoBrowserToolbar"));
    QPalette palette = m_toolbar->palette();
    palette.setColor(QPalette::ButtonText, Qt::white);
    m_toolbar->setPalette(palette);
    m_toolbar->setGeometry(frameForToolbarAtOrientation());
    // The arrows are made here and nowhere else, so the flag has to be set before the view loads.
    // The grid button, by contrast, is made on demand.
    if (m_displayNavArrows) {
        m_previousButton = makeToolbarItem(QStringLiteral("previous"),
                                           QStringLiteral("PjPhotoBrowser.bundle/UIBarButtonItemArrowLeft"),
                                           &PjPhotoBrowser::gotoPreviousPage);
        m_nextButton = makeToolbarItem(QStringLiteral("next"), QStringLiteral("PjPhotoBrowser.bundle/UIBarButtonItemArrowRight"),
                                       &PjPhotoBrowser::gotoNextPage);
    }
}

// Writes the row down as a list of names, then measures and places it. It runs again after each
// layout and reload, since the width and the number of photos both change the row.
void PjPhotoBrowser::buildToolbarItems()
{
    if (!m_toolbar)
        return;
    QStringList items;
    if (m_enableGrid) {
        if (!m_gridButton)
            m_gridButton = makeToolbarItem(QStringLiteral("grid"), QStringLiteral("PjPhotoBrowser.bundle/UIBarButtonItemGrid"),
                                           &PjPhotoBrowser::showGridAnimated);
        items << QStringLiteral("grid");
    } else {
        items << QStringLiteral("fixed");
    }
    // With a single photo there is nowhere to page to, so the arrows are left out of the row and
    // hidden at the end.
    if (m_previousButton && m_nextButton && numberOfPhotos() > 1)
        items << QStringLiteral("flexible") << QStringLiteral("previous") << QStringLiteral("flexible")
              << QStringLiteral("next") << QStringLiteral("flexible");
    else
        items << QStringLiteral("flexible");
    // No action item on this platform (no share sheet): the row ends with the balancing space.
    items << QStringLiteral("fixed");
    m_toolbarItemNames = items;
    // Laid out as the bar would: the fixed spaces 32 wide, the flexible ones sharing the rest.
    const QRect frame = frameForToolbarAtOrientation();
    const int itemWidth = frame.height();
    int fixedWidth = 0;
    int flexible = 0;
    for (const QString &item : std::as_const(items)) {
        if (item == QLatin1String("fixed"))
            fixedWidth += 32;
        else if (item == QLatin1String("flexible"))
            ++flexible;
        else
            fixedWidth += itemWidth;
    }
    // The space left over is shared equally in whole points. At 375 by 44 with arrows and no grid,
    // the fixed parts take 32 + 44 + 44 + 32 = 152, and three flexible spaces get 223 / 3 = 74
    // each. The previous button then sits at x 106 and the next button at x 224. The lower bound
    // of 0 keeps a narrow bar from giving negative gaps.
    const int flexibleWidth = flexible > 0 ? qMax(0, frame.width() - fixedWidth) / flexible : 0;
    int x = 0;
    for (const QString &item : std::as_const(items)) {
        QAbstractButton *button = item == QLatin1String("grid")       ? m_gridButton.data()
                                  : item == QLatin1String("previous") ? m_previousButton.data()
                                  : item == QLatin1String("next")     ? m_nextButton.data()
                                                                      : nullptr;
        if (button) {
            button->setGeometry(x, 0, itemWidth, frame.height());
            x += itemWidth;
        } else {
            x += item == QLatin1String("fixed") ? 32 : flexibleWidth;
        }
    }
    // A button made earlier can be missing from the new row. It would otherwise stay visible at
    // its old position.
    for (QAbstractButton *button : {m_gridButton.data(), m_previousButton.data(), m_nextButton.data()}) {
        if (button)
            button->setVisible(items.contains(button->objectName()));
    }
}

QRect PjPhotoBrowser::frameForToolbarAtOrientation() const
{
    // 32 high on a phone turned on its side, else 44, along the bottom edge.
    const bool wide = width() > height();
    const int height = wide && !RQScreen::isPad() ? 32 : 44;
    return QRect(0, this->height() - height, width(), height);
}

void PjPhotoBrowser::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    BaseNavigationController *nav = navigationController();
    // A browser is shown once; a second place on the stack is taken away again.
    if (m_hasBelongedToViewController || (nav && nav->viewControllers().count(this) > 1)) {
        qCWarning(lcPhotoBrowser) << "PjPhotoBrowser instances cannot be reused.";
        if (nav && nav->viewControllers().count(this) > 1) {
            // The pop waits for the next turn because the stack is still in the middle of showing
            // this screen. The guard covers a stack that is gone by then.
            QPointer<BaseNavigationController> guard(nav);
            QTimer::singleShot(0, nav, [guard] {
                if (guard)
                    guard->popViewControllerAnimated(false);
            });
        }
        return;
    }
    // The stack holds the browser only now: the back or done button follows from its place.
    buildBarItems();
    setNavBarAppearance();
    // Controls that faded while another screen covered the browser (that screen's bar stayed
    // whole) come back with the browser's bar.
    if (m_controlsHidden)
        setControlsHidden(false, false, true);
    hideControlsAfterDelay();
    if (!m_viewHasAppearedInitially && m_startOnGrid)
        showGrid(false);
    // The index noted at the last disappearance or turn can differ from the present one, for
    // example after setCurrentPhotoIndex() was called while the browser was covered. The pager is
    // then moved to match.
    if (m_currentPageIndex != m_pageIndexBeforeRotation)
        jumpToPageAtIndex(m_currentPageIndex, false);
    if (nav) {
        // This small object is the context of the connection, so deleting it also disconnects. The
        // signal for another screen is passed over without using it up.
        auto *once = new QObject(this);
        connect(nav, &BaseNavigationController::didShowViewController, once, [this, once](BaseViewController *screen) {
            if (screen != this)
                return;
            once->deleteLater();
            viewDidAppear();
        });
    }
    setFocus();
}

void PjPhotoBrowser::viewDidAppear()
{
    // From here on scrollViewDidScroll() follows the user's swipes. It stays set while another
    // screen covers the browser and is cleared when the browser is popped.
    m_viewIsActive = true;
    // Autoplay is for the first appearance. Coming back from the video player runs this method
    // again and must not start the video once more.
    if (!m_viewHasAppearedInitially && m_autoPlayOnAppear) {
        const PjPhotoPtr photo = photoAtIndex(m_currentPageIndex);
        if (photo && photo->isVideo())
            playVideoAtIndex(m_currentPageIndex);
    }
    m_viewHasAppearedInitially = true;
    tilePages();
}

void PjPhotoBrowser::viewWillDisappear(bool animated)
{
    // viewWillAppear() compares against this value to notice that the page was changed in the
    // meantime.
    m_pageIndexBeforeRotation = m_currentPageIndex;
    BaseNavigationController *nav = navigationController();
    if (!nav || !nav->viewControllers().contains(this)) {
        // Popped: the screen below gets its bar back. A screen pushed over the browser keeps
        // the browser's bar look.
        m_viewIsActive = false;
        m_hasBelongedToViewController = true;
        restorePreviousNavBarAppearance();
    }
    // A tap can still be waiting to toggle the controls. Dropping it keeps the toggle from firing
    // after the browser has left the screen.
    for (PjZoomingScrollView *page : visiblePages())
        page->cancelPendingToggle();
    // Shown as permanent, so the pending hide is cancelled and none is scheduled. After a pop the
    // bar has already been given back, ownBar() returns null, and this call leaves the shared bar
    // alone.
    setControlsHidden(false, false, true);
    BaseViewController::viewWillDisappear(animated);
}

void PjPhotoBrowser::setNavBarAppearance()
{
    BaseNavigationController *nav = navigationController();
    if (!nav)
        return;
    RQNavigationBar *bar = nav->navigationBar();
    // Saved on the first call alone. Saving again while the browser's tint is in place would store
    // that tint as the previous one, and the screen below would never get its own back.
    if (!m_didSavePreviousStateOfNavBar) {
        m_previousNavBarTintColor = bar->barTintColor();
        m_didSavePreviousStateOfNavBar = true;
    }
    bar->setBarTintColor(QColor(0, 0, 0, 150));
}

void PjPhotoBrowser::restorePreviousNavBarAppearance()
{
    BaseNavigationController *nav = navigationController();
    if (!nav || !m_didSavePreviousStateOfNavBar)
        return;
    RQNavigationBar *bar = nav->navigationBar();
    bar->setBarTintColor(m_previousNavBarTintColor);
    // Clearing the flag makes a second call harmless, such as the one from the destructor after a
    // pop. From this point ownBar() gives null, which is why the alpha is set on the bar directly.
    m_didSavePreviousStateOfNavBar = false;
    bar->setAlpha(1);
    // Visibility follows the stack's own setting, so a bar the stack hides is not brought back by
    // leaving the browser.
    bar->setVisible(!nav->isNavigationBarHidden());
}

RQNavigationBar *PjPhotoBrowser::ownBar()
{
    // The bar is shared by every screen of the stack: it is the browser's to fade only while it
    // shows the browser's items with the browser's look.
    BaseNavigationController *nav = navigationController();
    if (!nav || !m_didSavePreviousStateOfNavBar)
        return nullptr;
    RQNavigationBar *bar = nav->navigationBar();
    return bar->item() == navigationItem() ? bar : nullptr;
}

double PjPhotoBrowser::barAlpha()
{
    RQNavigationBar *bar = ownBar();
    // Without a bar of its own the browser reports full opacity, which gives the fades a defined
    // starting value.
    return bar ? bar->alpha() : 1.0;
}

void PjPhotoBrowser::setBarAlpha(double alpha)
{
    // The bar fades and stops taking taps in one step (a bar that cannot be seen lets taps
    // through to the photo). It stays in place, so a finger that came down on one of its buttons
    // before it faded still finishes that tap there (hiding the bar would drop the lift, and the
    // tap with it).
    if (RQNavigationBar *bar = ownBar())
        bar->setAlpha(alpha);
}

void PjPhotoBrowser::viewDidLayoutSubviews()
{
    BaseViewController::viewDidLayoutSubviews();
    if (!m_pagingScrollView || width() <= 0 || height() <= 0) {
        // Without a usable size the orientation is not recorded, so an empty frame during setup
        // cannot later count as a turn.
        layoutVisiblePages();
        return;
    }
    // A desktop window has no orientation of its own: one turned from tall to wide (or back)
    // is handled as the phone turned, so the page shown before stays the page shown.
    const bool wide = width() > height();
    // The first real layout has nothing to compare with and is never a turn. After that, going
    // from 400 by 700 to 900 by 700 is one, while 900 by 700 to 1000 by 700 is a plain resize.
    const bool turned = m_laidOutWide && *m_laidOutWide != wide;
    m_laidOutWide = wide;
    if (!turned || !shouldAutorotateToInterfaceOrientation()) {
        layoutVisiblePages();
        return;
    }
    // The three steps belong together in this order: the first notes the page and raises
    // m_rotating, the second lays out for the new size, and the third lowers the flag again.
    willRotateToInterfaceOrientation();
    willAnimateRotationToInterfaceOrientation();
    didRotateFromInterfaceOrientation();
}

void PjPhotoBrowser::willRotateToInterfaceOrientation()
{
    m_pageIndexBeforeRotation = m_currentPageIndex;
    // While this is set scroll signals are ignored, and didStartViewingPageAtIndex() leaves the
    // video of the current page alone.
    m_rotating = true;
    if (m_controlsHidden)
        setBarAlpha(0);
}

void PjPhotoBrowser::willAnimateRotationToInterfaceOrientation()
{
    // Puts back the page noted before the turn, in case the index moved since, so the layout below
    // is built around that page.
    m_currentPageIndex = m_pageIndexBeforeRotation;
    hideControlsAfterDelay();
    layoutVisiblePages();
}

void PjPhotoBrowser::didRotateFromInterfaceOrientation()
{
    m_rotating = false;
    // Hidden controls stay hidden: the bar is back in place, but invisible and untouchable.
    if (m_controlsHidden)
        setBarAlpha(0);
}

void PjPhotoBrowser::layoutVisiblePages()
{
    if (!m_pagingScrollView)
        return;
    m_performingLayout = true;
    if (m_toolbar) {
        m_toolbar->setGeometry(frameForToolbarAtOrientation());
        buildToolbarItems(); // its items follow the new width, as a bar's do
    }
    // Resizing the pager can shift its offset. The index is taken before that happens and is used
    // afterwards to restore both the offset and the current page.
    const quint64 indexPriorToLayout = m_currentPageIndex;
    // showGrid() sets this flag because it is sliding the pager off screen; placing it normally
    // would undo the slide. It holds for one layout pass and is then cleared.
    if (!m_skipNextPagingScrollViewPositioning)
        m_pagingScrollView->setGeometry(frameForPagingScrollView());
    m_skipNextPagingScrollViewPositioning = false;
    m_pagingScrollView->setContentWidth(contentWidthForPagingScrollView());
    // Compared with the bounds of the previous pass, so the zoom limits are worked out again after
    // a change of size and not on each layout.
    const bool boundsChanged = rect() != m_previousLayoutBounds;
    for (PjZoomingScrollView *page : visiblePages()) {
        const quint64 index = page->index();
        // Page frames are derived from the pager's width, so the pager has to be placed before
        // this loop.
        page->setGeometry(frameForPageAtIndex(index));
        if (page->captionView())
            page->captionView()->setGeometry(frameForCaptionView(page->captionView(), index));
        if (page->selectedButton())
            page->selectedButton()->setGeometry(frameForSelectedButton(page->selectedButton(), index));
        if (page->playButton())
            page->playButton()->setGeometry(frameForPlayButton(page->playButton(), index));
        // Every visible page takes the new bounds, not only the first one met.
        if (boundsChanged)
            page->setMaxMinZoomScalesForCurrentBounds();
    }
    positionVideoLoadingIndicator();
    m_previousLayoutBounds = rect();
    // The scroll signals this may cause are still ignored, because m_performingLayout is lowered
    // at the very end.
    m_pagingScrollView->setContentOffset(contentOffsetForPageAtIndex(indexPriorToLayout));
    didStartViewingPageAtIndex(m_currentPageIndex);
    m_currentPageIndex = indexPriorToLayout;
    m_performingLayout = false;
}

void PjPhotoBrowser::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left)
        showPreviousPhotoAnimated(true);
    else if (event->key() == Qt::Key_Right)
        showNextPhotoAnimated(true);
    else
        BaseViewController::keyPressEvent(event);
}

// ---- geometry

QRect PjPhotoBrowser::frameForPagingScrollView() const
{
    // The pager is wider than the view by the padding on both sides, which makes the gap between
    // photos without showing it at rest. With a padding of 10 and a view 320 wide, it starts at
    // -10 and is 340 wide.
    return QRect(-kPadding, 0, width() + 2 * kPadding, height());
}

QRect PjPhotoBrowser::frameForPageAtIndex(quint64 index) const
{
    const QRect bounds = m_pagingScrollView ? QRect(QPoint(0, 0), m_pagingScrollView->size()) : frameForPagingScrollView();
    // Each page is inset by the padding within its slot. In a pager 340 wide with a padding of 10,
    // page 2 starts at 2 * 340 + 10 = 690 and is 320 wide, exactly the view's width.
    return QRect(int(bounds.width() * double(index)) + kPadding, 0, bounds.width() - 2 * kPadding, bounds.height());
}

double PjPhotoBrowser::contentWidthForPagingScrollView() const
{
    const int width = m_pagingScrollView ? m_pagingScrollView->width() : frameForPagingScrollView().width();
    // A const method cannot fetch the count from the delegate, so it uses the cached one and falls
    // back on the number of slots.
    return double(width) * double(m_photoCount.value_or(quint64(m_photos.size())));
}

double PjPhotoBrowser::contentOffsetForPageAtIndex(quint64 index) const
{
    const int width = m_pagingScrollView ? m_pagingScrollView->width() : frameForPagingScrollView().width();
    // The offset names the start of the slot, not of the photo: in a pager 340 wide, page 2 is at
    // 680 while its frame begins one padding later.
    return double(width) * double(index);
}

QRect PjPhotoBrowser::frameForCaptionView(PjCaptionView *caption, quint64 index) const
{
    const QRect page = frameForPageAtIndex(index);
    const QSize size = caption->sizeThatFits(QSize(page.width(), 0));
    // Anchored to the bottom of the page: a caption 60 high on a page 480 high gets y 420. The
    // result is in content coordinates, since captions are siblings of the pages.
    return QRect(page.x(), page.height() - size.height(), page.width(), size.height());
}

QRect PjPhotoBrowser::frameForSelectedButton(QAbstractButton *button, quint64 index) const
{
    const QRect page = frameForPageAtIndex(index);
    int y = 20;
    // With the controls showing, the button moves down to clear the status and navigation bars;
    // with them hidden it sits 20 points from the top. setControlsHidden() therefore places it
    // again.
    if (!m_controlsHidden)
        y += RQStatusBar::height() + RQStatusBar::kNavigationBarHeight;
    return QRect(page.x() + page.width() - button->width() - 20, y, button->width(), button->height());
}

QRect PjPhotoBrowser::frameForPlayButton(QAbstractButton *button, quint64 index) const
{
    const QRect page = frameForPageAtIndex(index);
    return QRect(int(std::floor(page.center().x() + 0.5 - button->width() / 2.0)),
                 int(std::floor(page.center().y() + 0.5 - button->height() / 2.0)), button->width(), button->height());
}

// ---- pages

QList<PjZoomingScrollView *> PjPhotoBrowser::visiblePages() const
{
    QList<PjZoomingScrollView *> pages;
    for (const QPointer<PjZoomingScrollView> &page : m_visiblePages) {
        if (page)
            pages.append(page);
    }
    return pages;
}

bool PjPhotoBrowser::isDisplayingPageForIndex(quint64 index) const
{
    return pageDisplayedAtIndex(index) != nullptr;
}

PjZoomingScrollView *PjPhotoBrowser::pageDisplayedAtIndex(quint64 index) const
{
    for (PjZoomingScrollView *page : visiblePages()) {
        if (page->index() == index)
            return page;
    }
    return nullptr;
}

// Pages are matched by the identity of the item. Two items made from the same address are
// different photos here.
PjZoomingScrollView *PjPhotoBrowser::pageDisplayingPhoto(const PjPhoto *photo) const
{
    for (PjZoomingScrollView *page : visiblePages()) {
        if (page->photo() && page->photo().data() == photo)
            return page;
    }
    return nullptr;
}

PjZoomingScrollView *PjPhotoBrowser::dequeueRecycledPage()
{
    while (!m_recycledPages.isEmpty()) {
        // Entries are guarded pointers, and those whose page was deleted elsewhere are thrown away
        // until a live one turns up. Null tells tilePages() to make a new page.
        QPointer<PjZoomingScrollView> page = m_recycledPages.takeFirst();
        if (page)
            return page;
    }
    return nullptr;
}

void PjPhotoBrowser::configurePage(PjZoomingScrollView *page, quint64 index)
{
    page->setGeometry(frameForPageAtIndex(index));
    page->setIndex(index);
    // This may be a null item, when the index has no photo or the delegate gave none.
    page->setPhoto(photoAtIndex(index));
}

QAbstractButton *PjPhotoBrowser::makePlayButton()
{
    // The button is a child of the content view, not of the page. Pages are transparent to the
    // mouse, and in Qt that covers their children too, so a button inside one would get no clicks.
    auto *button = new RQBaseButton(m_pagingScrollView->contentView());
    button->setObjectName(QStringLiteral("PjPhotoPlayButton"));
    const QPixmap normal = RQImage::pixmapNamed(QStringLiteral("PjPhotoBrowser.bundle/PlayButtonOverlayLarge"));
    button->setImage(normal, RQBaseButton::Normal);
    button->setImage(RQImage::pixmapNamed(QStringLiteral("PjPhotoBrowser.bundle/PlayButtonOverlayLargeTap")),
                     RQBaseButton::Highlighted);
    button->resize(normal.deviceIndependentSize().toSize());
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        // The page is looked up at the moment of the click, and its current index is used, so no
        // index from the button's creation has to be trusted later.
        for (PjZoomingScrollView *page : visiblePages()) {
            // A video that is starting or playing holds m_currentVideoIndex, so a second tap does
            // not push another player.
            if (page->playButton() == button && page->index() != PjZoomingScrollView::NoIndex
                && m_currentVideoIndex == NoIndex)
                playVideoAtIndex(page->index());
        }
    });
    return button;
}

QAbstractButton *PjPhotoBrowser::makeSelectionButton(quint64 index)
{
    auto *button = new RQBaseButton(m_pagingScrollView->contentView());
    button->setObjectName(QStringLiteral("PjPhotoSelectedButton"));
    const QPixmap off = RQImage::pixmapNamed(QStringLiteral("PjPhotoBrowser.bundle/ImageSelectedOff"));
    button->setImage(off, RQBaseButton::Normal);
    const QPixmap on = m_customImageSelectedIconName.isEmpty()
                           ? RQImage::pixmapNamed(QStringLiteral("PjPhotoBrowser.bundle/ImageSelectedOn"))
                           : RQImage::pixmapNamed(m_customImageSelectedIconName);
    button->setImage(on, RQBaseButton::Selected);
    // Keeps a small picture easy to hit: one of 24 by 24 still gets a button of 32 by 32, while a
    // larger picture keeps its own size.
    button->resize(off.deviceIndependentSize().toSize().expandedTo(QSize(32, 32)));
    button->setSelected(photoIsSelectedAtIndex(index));
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        // The button changes its own look first and then reports the new state.
        // updateVisiblePageStates() later sets it again from the delegate's answer.
        button->setSelected(!button->isSelected());
        for (PjZoomingScrollView *page : visiblePages()) {
            if (page->selectedButton() == button && page->index() != PjZoomingScrollView::NoIndex)
                setPhotoSelected(button->isSelected(), page->index());
        }
    });
    return button;
}

// Brings the page views in line with the scroll position: pages outside the range are recycled,
// missing ones are filled in. It is safe to call repeatedly, since pages already in place are left
// alone.
void PjPhotoBrowser::tilePages()
{
    if (!m_pagingScrollView)
        return;
    const double pageWidth = m_pagingScrollView->width();
    if (pageWidth <= 0)
        return;
    const quint64 count = numberOfPhotos();
    const double minX = m_pagingScrollView->contentOffset();
    const double maxX = minX + pageWidth;
    // The paddings are allowed for so that a page counts once a column of its photo is in sight.
    // With a padding of 10 and a width of 340, offset 360 gives last = 679 / 340, so page 1, while
    // offset 361 gives 680 / 340, so page 2, whose photo begins at 690, right at the edge of the
    // view.
    qint64 first = qint64(std::floor(float((minX + 2 * kPadding) / pageWidth)));
    qint64 last = qint64(std::floor(float((maxX - 2 * kPadding - 1) / pageWidth)));
    // A bounce past either end gives indexes outside the list; clamping keeps the first or last
    // page in place meanwhile.
    first = qMax<qint64>(0, first);
    last = qMax<qint64>(0, last);
    if (count > 0) {
        first = qMin<qint64>(first, qint64(count) - 1);
        last = qMin<qint64>(last, qint64(count) - 1);
    }

    QList<QPointer<PjZoomingScrollView>> stillVisible;
    for (const QPointer<PjZoomingScrollView> &page : std::as_const(m_visiblePages)) {
        if (!page)
            continue;
        const qint64 index = qint64(page->index());
        // Captions and buttons are siblings of the page, so hiding the page would leave them on
        // screen. They are deleted here and made anew for the next photo, while the page itself is
        // kept for reuse.
        if (index < first || index > last) {
            if (page->captionView())
                delete page->captionView();
            if (page->selectedButton())
                delete page->selectedButton();
            if (page->playButton())
                delete page->playButton();
            page->prepareForReuse();
            page->hide();
            m_recycledPages.append(page);
        } else {
            stillVisible.append(page);
        }
    }
    m_visiblePages = stillVisible;
    // Spares beyond the limit are deleted, oldest first, so fast scrolling does not pile up hidden
    // pages.
    while (m_recycledPages.size() > kRecycledPageLimit)
        delete m_recycledPages.takeFirst().data();

    for (qint64 index = first; index <= last; ++index) {
        if (isDisplayingPageForIndex(quint64(index)))
            continue;
        PjZoomingScrollView *page = dequeueRecycledPage();
        if (!page) {
            page = new PjZoomingScrollView(this, m_pagingScrollView->contentView());
            // The pager takes the hand and tells the page of taps, drags and pinches.
            page->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        // Listed before it is configured, so a lookup by index or photo during setPhoto() already
        // finds this page.
        m_visiblePages.append(page);
        configurePage(page, quint64(index));
        page->show();
        // Moves the page beneath its siblings, so a page that comes in does not cover a caption or
        // button already there.
        page->lower();

        if (PjCaptionView *caption = captionViewForPhotoAtIndex(quint64(index))) {
            caption->setParent(m_pagingScrollView->contentView());
            caption->setGeometry(frameForCaptionView(caption, quint64(index)));
            caption->show();
            page->setCaptionView(caption);
        }
        // Asked after configurePage(), because the answer belongs to the photo the page has just
        // been given.
        if (page->displayingVideo()) {
            QAbstractButton *play = makePlayButton();
            play->setGeometry(frameForPlayButton(play, quint64(index)));
            play->show();
            page->setPlayButton(play);
        }
        if (m_displaySelectionButtons) {
            QAbstractButton *select = makeSelectionButton(quint64(index));
            select->setGeometry(frameForSelectedButton(select, quint64(index)));
            select->show();
            page->setSelectedButton(select);
        }
    }
}

void PjPhotoBrowser::updateVisiblePageStates()
{
    // Needed after the grid closes, where the selection may have changed while the pages kept
    // their old buttons. Pages without a selection button fail the cast and are skipped.
    for (PjZoomingScrollView *page : visiblePages()) {
        if (auto *button = qobject_cast<RQBaseButton *>(page->selectedButton()))
            button->setSelected(photoIsSelectedAtIndex(page->index()));
    }
}

// Does the work of arriving on a page: stops the old video, frees distant pictures, preloads
// neighbours and tells the delegate. Layout calls it again for the same page, so its steps have to
// bear repetition.
void PjPhotoBrowser::didStartViewingPageAtIndex(quint64 index)
{
    const quint64 count = numberOfPhotos();
    if (count == 0) {
        // An empty browser shows its controls for good, otherwise the user could be left on a
        // black screen without a button.
        setControlsHidden(false, true, true);
        return;
    }
    // A turn keeps the video of its page playing.
    if (!(m_rotating && index == m_currentVideoIndex))
        clearCurrentVideo();
    // Only the page and its neighbours keep their pictures.
    for (qint64 i = 0; i < qint64(index) - 1 && i < m_photos.size(); ++i) {
        if (m_photos.at(i)) {
            m_photos.at(i)->unloadUnderlyingImage();
            // The slot is emptied along with the image, so coming back to this photo asks the
            // source for an item again.
            m_photos[i].reset();
        }
    }
    if (index + 1 < count) {
        for (qint64 i = qint64(index) + 2; i < m_photos.size(); ++i) {
            if (m_photos.at(i)) {
                m_photos.at(i)->unloadUnderlyingImage();
                m_photos[i].reset();
            }
        }
    }
    const PjPhotoPtr current = photoAtIndex(index);
    // If the picture is still loading, the neighbours wait: handleLoadingDidEnd() starts them when
    // it arrives, so the visible photo goes first.
    if (current && !current->underlyingImage().isNull())
        loadAdjacentPhotosIfNecessary(current);
    // Tells the delegate about a change of page and not about each layout or turn that passes
    // through here.
    if (index != m_previousPageIndex) {
        if (m_delegate)
            m_delegate->photoBrowserDidDisplayPhotoAtIndex(this, index);
        m_previousPageIndex = index;
    }
    updateNavigation();
}

void PjPhotoBrowser::scrollViewDidScroll()
{
    if (!m_viewIsActive || m_performingLayout || m_rotating)
        return;
    tilePages();
    const double pageWidth = m_pagingScrollView->width();
    const quint64 count = numberOfPhotos();
    if (pageWidth <= 0 || count == 0)
        return;
    const double midX = m_pagingScrollView->contentOffset() + pageWidth / 2;
    // The page under the middle of the pager is the current one. At a width of 340, offset 169
    // gives 339 / 340, so page 0, and offset 170 gives page 1. The bound keeps a bounce past the
    // last page from naming one that does not exist.
    const quint64 index = quint64(qBound<qint64>(0, qint64(std::floor(float(midX / pageWidth))), qint64(count) - 1));
    if (index != m_currentPageIndex) {
        m_currentPageIndex = index;
        didStartViewingPageAtIndex(index);
    }
}

// ---- paging

void PjPhotoBrowser::setCurrentPhotoIndex(quint64 index)
{
    // An index past the end becomes the last photo, and an empty list gives 0, so the stored index
    // stays usable. It may be set before the view loads; performLayout() then opens on it.
    const quint64 count = numberOfPhotos();
    if (count == 0)
        index = 0;
    else if (index >= count)
        index = count - 1;
    m_currentPageIndex = index;
    if (isViewLoaded()) {
        jumpToPageAtIndex(index, false);
        // Before the browser is active scrollViewDidScroll() returns early, so the jump alone
        // would not bring up the pages for the new position.
        if (!m_viewIsActive)
            tilePages();
    }
}

void PjPhotoBrowser::jumpToPageAtIndex(quint64 index, bool animated)
{
    if (index < numberOfPhotos() && m_pagingScrollView) {
        // Taking the padding off the page's x gives the start of its slot, the same value as
        // contentOffsetForPageAtIndex(). The current index is not set here; it follows from the
        // scrolling.
        m_pagingScrollView->setContentOffset(frameForPageAtIndex(index).x() - kPadding, animated);
        updateNavigation();
    }
    hideControlsAfterDelay();
}

void PjPhotoBrowser::showPreviousPhotoAnimated(bool animated)
{
    // The test comes before the subtraction because the index is unsigned and 0 - 1 would wrap
    // around.
    if (m_currentPageIndex > 0)
        jumpToPageAtIndex(m_currentPageIndex - 1, animated);
}

void PjPhotoBrowser::showNextPhotoAnimated(bool animated)
{
    // On the last page the index is out of range and jumpToPageAtIndex() does not scroll, but it
    // still starts the wait before the controls hide afresh.
    jumpToPageAtIndex(m_currentPageIndex + 1, animated);
}

// ---- controls

void PjPhotoBrowser::setControlsHidden(bool hidden, bool animated, bool permanent)
{
    // An empty browser, an open grid and the always-show setting each overrule a request to hide.
    if (numberOfPhotos() == 0 || m_gridController || m_alwaysShowControls)
        hidden = false;
    // An earlier countdown must not act on the new state. When the change is not permanent, a new
    // one is started at the end.
    cancelControlHiding();
    const bool wasHidden = m_controlsHidden;
    m_controlsHidden = hidden;
    const int ms = animated ? kBrowserControlsMs : 0;
    const double toAlpha = hidden ? 0 : 1;

    // What one caption needs for the whole animation. The pointer is guarded because tilePages()
    // can delete the caption while the animation runs.
    struct CaptionMove
    {
        QPointer<PjCaptionView> caption;
        QRect from;
        QRect to;
        double fromAlpha;
    };
    QList<CaptionMove> moves;
    for (PjZoomingScrollView *page : visiblePages()) {
        if (PjCaptionView *caption = page->captionView()) {
            QRect target = frameForCaptionView(caption, page->index());
            // The horizontal place stays as it is, so the fade moves the caption up or down and
            // not sideways.
            target.moveLeft(caption->x());
            QRect from = caption->geometry();
            // A caption rises from below only when it really was hidden. Repeating the show while
            // it is visible starts from where it stands and causes no jump.
            if (wasHidden && !hidden && animated)
                from = target.translated(0, kBrowserControlsSlide);
            if (hidden)
                target.translate(0, kBrowserControlsSlide);
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(caption->graphicsEffect());
            moves.append({caption, from, target, effect ? effect->opacity() : 1.0});
        }
        if (QAbstractButton *select = page->selectedButton()) {
            QRect target = frameForSelectedButton(select, page->index());
            target.moveLeft(select->x());
            // Selection buttons move at once and without a fade; the target depends on
            // m_controlsHidden, which already has its new value here.
            select->setGeometry(target);
        }
    }
    const double fromBar = barAlpha();
    // Each call takes a new number. If run 4 is fading out when run 5 starts to fade in, the
    // remaining steps of 4 see the number 5 and return, so two animations never pull at the same
    // widgets.
    const quint64 run = ++m_controlsAnimation;
    // A bar at alpha 0 lets taps through, so it is lifted slightly when the controls are asked
    // back. The fade still counts from fromBar, which was read before this.
    if (!hidden)
        setBarAlpha(qMax(fromBar, 0.02));
    // The toolbar rises 20 points while it fades in and sinks as much while it fades out.
    QRect toolbarTo = frameForToolbarAtOrientation();
    QRect toolbarFrom = m_toolbar ? m_toolbar->geometry() : toolbarTo;
    if (wasHidden && !hidden && animated)
        toolbarFrom = toolbarTo.translated(0, kBrowserControlsSlide);
    if (hidden)
        toolbarTo.translate(0, kBrowserControlsSlide);
    const double fromToolbar = m_toolbarAlpha;
    QrnOverlay::animate(this, ms, [this, moves, fromBar, toAlpha, run, toolbarFrom, toolbarTo, fromToolbar](double t) {
        if (run != m_controlsAnimation)
            return;
        // Goes through ownBar() at each step, so if another screen takes over the shared bar
        // halfway, the rest of the fade leaves it alone.
        setBarAlpha(fromBar + (toAlpha - fromBar) * t);
        m_toolbarAlpha = fromToolbar + (toAlpha - fromToolbar) * t;
        if (m_toolbar)
            m_toolbar->setGeometry(QrnOverlay::lerp(toolbarFrom, toolbarTo, t));
        for (const CaptionMove &move : moves) {
            if (!move.caption)
                continue;
            move.caption->setGeometry(QrnOverlay::lerp(move.from, move.to, t));
            if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(move.caption->graphicsEffect()))
                effect->setOpacity(move.fromAlpha + (toAlpha - move.fromAlpha) * t);
        }
    });
    if (!permanent)
        hideControlsAfterDelay();
}

void PjPhotoBrowser::cancelControlHiding()
{
    // The object is the context of the delayed call in hideControlsAfterDelay(), and deleting it
    // is how a pending hide is called off.
    delete m_controlVisibilityTimer;
}

void PjPhotoBrowser::hideControlsAfterDelay()
{
    // Controls that are already hidden need no countdown. Otherwise the wait starts over, so
    // paging with the buttons keeps the controls up.
    if (areControlsHidden())
        return;
    cancelControlHiding();
    QObject *timer = new QObject(this);
    m_controlVisibilityTimer = timer;
    QrnOverlay::after(double(m_delayToHideElements), timer, [this, timer] {
        // Cleared before the object is handed to deleteLater(), so the hide that follows does not
        // find the used timer and delete it a second time.
        if (m_controlVisibilityTimer == timer)
            m_controlVisibilityTimer = nullptr;
        timer->deleteLater();
        hideControls();
    });
}

// Derives the title and the arrows from the current state, so it has to run after a change of
// page, count or grid.
void PjPhotoBrowser::updateNavigation()
{
    const quint64 count = numberOfPhotos();
    QString title;
    if (m_gridController) {
        title = m_displaySelectionButtons
                    ? QStringLiteral("选择图片")
                    : QStringLiteral("%1 %2").arg(count).arg(photoBrowserWord(count == 1 ? "photo" : "photos"));
    } else if (count > 1) {
        const std::optional<QString> own =
            m_delegate ? m_delegate->photoBrowserTitleForPhotoAtIndex(this, m_currentPageIndex) : std::nullopt;
        // The index counts from 0 and the title from 1: index 2 of 5 photos gives 3 and 5 around
        // the translated word.
        title = own ? *own
                    : QStringLiteral("%1 %2 %3").arg(m_currentPageIndex + 1).arg(photoBrowserWord("of")).arg(count);
    }
    setTitle(title);
    if (m_previousButton)
        m_previousButton->setEnabled(m_currentPageIndex > 0);
    if (m_nextButton)
        m_nextButton->setEnabled(count > 0 && m_currentPageIndex < count - 1);
}

// ---- grid

PjGridViewController *PjPhotoBrowser::gridController() const
{
    return m_gridController;
}

void PjPhotoBrowser::showGrid(bool animated)
{
    // An open grid or a browser without one leaves this call without effect, so it can be tied
    // straight to the toolbar button.
    if (m_gridController || !m_enableGrid)
        return;
    auto *grid = new PjGridViewController(this);
    grid->setInitialContentOffset(m_currentGridContentOffset);
    grid->setBrowser(this);
    grid->setSelectionMode(m_displaySelectionButtons);
    const QRect bounds = rect();
    // The grid waits just outside the view: above it when the browser starts on the grid, below it
    // otherwise. With a height of 700 that is y -700 or y 700.
    grid->setGeometry(bounds.translated(0, m_startOnGrid ? -bounds.height() : bounds.height()));
    // Set before the title and the controls are updated, since both look at it: the title becomes
    // the grid's, and the controls are kept showing.
    m_gridController = grid;
    m_skipNextPagingScrollViewPositioning = true;
    grid->show();
    grid->raise();
    grid->performLayout();
    grid->adjustOffsetsAsRequired();
    updateNavigation();
    setControlsHidden(false, true, true);
    const QRect gridFrom = grid->geometry();
    const QRect pagingFrom = m_pagingScrollView->geometry();
    // The pager leaves on the side opposite the one the grid comes from, so the two appear to move
    // as one sheet.
    const QRect pagingTo = frameForPagingScrollView().translated(
        0, m_startOnGrid ? pagingFrom.height() : -pagingFrom.height());
    QPointer<PjGridViewController> guard(grid);
    QrnOverlay::animate(this, animated ? 300 : 0, [this, guard, gridFrom, bounds, pagingFrom, pagingTo](double t) {
        if (guard)
            guard->setGeometry(QrnOverlay::lerp(gridFrom, bounds, t));
        m_pagingScrollView->setGeometry(QrnOverlay::lerp(pagingFrom, pagingTo, t));
    });
}

void PjPhotoBrowser::hideGrid()
{
    PjGridViewController *grid = m_gridController;
    if (!grid)
        return;
    // Read while the grid still exists, so the next showGrid() can open at the same place.
    m_currentGridContentOffset = grid->contentOffset();
    const QRect pagingFrom = frameForPagingScrollView().translated(
        0, m_startOnGrid ? m_pagingScrollView->height() : -m_pagingScrollView->height());
    m_pagingScrollView->setGeometry(pagingFrom);
    // Cleared before the animation so that the title is the page's again. The local pointer and
    // the guard carry the outgoing grid until it is deleted.
    m_gridController = nullptr;
    updateNavigation();
    // Photos may have been selected in the grid, and the buttons on the pages take over that state
    // before they come into view.
    updateVisiblePageStates();
    const QRect gridFrom = grid->geometry();
    const QRect gridTo = rect().translated(0, m_startOnGrid ? -height() : height());
    QPointer<PjGridViewController> guard(grid);
    QrnOverlay::animate(
        this, 300,
        [this, guard, gridFrom, gridTo, pagingFrom](double t) {
            if (guard)
                guard->setGeometry(QrnOverlay::lerp(gridFrom, gridTo, t));
            // The end position is worked out at each step, so a window resized during the slide
            // still ends with the pager in the right place.
            m_pagingScrollView->setGeometry(QrnOverlay::lerp(pagingFrom, frameForPagingScrollView(), t));
        },
        [this, guard] {
            if (guard) {
                // Loads the grid asked for are stopped before it goes. deleteLater() leaves the
                // widget alive until the event at work is done.
                guard->cancelVisibleLoads();
                guard->deleteLater();
            }
            // Runs after the grid pointer was cleared, so the controls may hide again after the
            // usual delay.
            setControlsHidden(false, true, false);
        });
}

// ---- actions

void PjPhotoBrowser::pressLeftBarButton(QObject *)
{
    back();
}

void PjPhotoBrowser::pressRightBarButton(QObject *)
{
    // The right button is done on a first screen and delete on a pushed one. buildBarItems()
    // decides which, and this follows the same flag.
    if (m_isDoneButton)
        doneButtonPressed();
    else if (m_displayDeleteButton)
        deleteImage();
}

void PjPhotoBrowser::doneButtonPressed()
{
    // Only a browser that is the first screen of its stack (a presented one) closes this way.
    if (!m_isDoneButton)
        return;
    // Done first goes back one level. Started on the grid, it leaves a photo for the grid; started
    // on a photo, it closes an open grid. In the two remaining cases the browser itself ends. An
    // upward or downward swipe takes the same path when it is enabled.
    if (m_enableGrid) {
        if (m_startOnGrid && !m_gridController) {
            showGrid(true);
            return;
        }
        if (!m_startOnGrid && m_gridController) {
            hideGrid();
            return;
        }
    }
    // A delegate that returns true has closed the browser itself, so close() is left out.
    if (m_delegate && m_delegate->photoBrowserDidFinishModalPresentation(this))
        return;
    close();
}

void PjPhotoBrowser::back()
{
    // A message may still be showing from a save; it is taken down so that it does not stay over
    // the screen below.
    RQProgressHUB::dismiss();
    if (BaseNavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void PjPhotoBrowser::deleteImage()
{
    // The delegate decides: it removes the photo and reloads or closes the browser.
    if (!m_delegate || !m_delegate->answersDelete() || numberOfPhotos() == 0)
        return;
    // The delegate may call reloadData() from inside this call. The lists change at once, but the
    // pages are rebuilt on a later turn.
    m_delegate->photoBrowserDeleteButtonPressedForPhotoAtIndex(this, m_currentPageIndex);
}

void PjPhotoBrowser::longPressed()
{
    const PjPhotoPtr photo = photoAtIndex(m_currentPageIndex);
    // Nothing can be saved before the full picture is there, so the sheet is not offered until
    // then.
    if (!photo || photo->underlyingImage().isNull())
        return;
    QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(QString(), QrnActionSheet::StyleDefault,
                                                               {QStringLiteral("保存至相册")});
    sheet->setCancleTitle(QStringLiteral("取消"));
    QPointer<PjPhotoBrowser> guard(this);
    sheet->didFinishSelectIndex([guard](qint64 index, const QString &) {
        // The sheet can outlast the browser, hence the guard. Index 0 is the single entry in the
        // list, and other answers are ignored.
        if (guard && index == 0)
            guard->saveCurrentPhotoToAlbum();
    });
    sheet->show();
}

void PjPhotoBrowser::saveCurrentPhotoToAlbum()
{
    const PjPhotoPtr photo = photoAtIndex(m_currentPageIndex);
    // Checked again because time passes while the sheet is open: the page may have changed or its
    // picture may have been dropped.
    if (!photo || photo->underlyingImage().isNull())
        return;
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("正在保存图片"));
    RQPhotoAlbum::saveImage(photo->underlyingImage(), this, [](const QString &, const QString &errorText) {
        // An empty error text means success. The callback uses nothing of the browser, so it
        // captures nothing.
        RQProgressHUB::showWithText(errorText.isEmpty() ? QStringLiteral("成功保存到相册") : errorText);
    });
}

void PjPhotoBrowser::playVideoAtIndex(quint64 index)
{
    const PjPhotoPtr photo = photoAtIndex(index);
    if (!photo)
        return;
    // Set before the spinner is shown, because positionVideoLoadingIndicator() needs it, and it
    // also blocks further taps on the play button while the address is awaited.
    m_currentVideoIndex = index;
    setVideoLoadingIndicatorVisible(true, index);
    QPointer<PjPhotoBrowser> guard(this);
    photo->getVideoURL(this, [guard, index](const QUrl &url) {
        // An item may answer after the browser has closed, so the guard is tested before anything
        // else is touched.
        if (!guard)
            return;
        guard->setVideoLoadingIndicatorVisible(false, index);
        if (url.isEmpty()) {
            // Without an address there is nothing to play; freeing the index makes the play button
            // work again.
            guard->m_currentVideoIndex = NoIndex;
            return;
        }
        auto *player = new PjVideoPlayerViewController(url);
        // The index is freed when the player goes, however it was closed. This also covers the
        // case below where there is no stack and the player is deleted unused.
        QObject::connect(player, &QObject::destroyed, guard, [guard] {
            if (guard)
                guard->m_currentVideoIndex = NoIndex;
        });
        if (BaseNavigationController *nav = guard->navigationController())
            nav->pushViewController(player, true);
        else
            player->deleteLater();
    });
}

void PjPhotoBrowser::clearCurrentVideo()
{
    // Used on a change of page and in the destructor. It removes the spinner and frees the index;
    // a player that is already on the stack is not closed from here.
    setVideoLoadingIndicatorVisible(false, m_currentVideoIndex);
    m_currentVideoIndex = NoIndex;
}

void PjPhotoBrowser::setVideoLoadingIndicatorVisible(bool visible, quint64 pageIndex)
{
    Q_UNUSED(pageIndex);
    if (!visible) {
        delete m_currentVideoLoadingIndicator.data();
        return;
    }
    // One spinner at most: a second request keeps the one that is there.
    if (m_currentVideoLoadingIndicator || !m_pagingScrollView)
        return;
    // White rays, as they show on the black page.
    m_currentVideoLoadingIndicator = new RQActivityIndicatorView(m_pagingScrollView->contentView());
    // It sits in the content view and scrolls along with its page. reloadPages() deletes it
    // together with the other children.
    m_currentVideoLoadingIndicator->setObjectName(QStringLiteral("videoLoadingIndicator"));
    m_currentVideoLoadingIndicator->setColor(Qt::white);
    m_currentVideoLoadingIndicator->resize(m_currentVideoLoadingIndicator->sizeHint());
    m_currentVideoLoadingIndicator->startAnimating();
    m_currentVideoLoadingIndicator->raise();
    positionVideoLoadingIndicator();
}

void PjPhotoBrowser::positionVideoLoadingIndicator()
{
    // Without a current video there is no page to centre on. layoutVisiblePages() calls this after
    // each resize, so the spinner follows its page to the new position.
    if (!m_currentVideoLoadingIndicator || m_currentVideoIndex == NoIndex)
        return;
    QRect frame = m_currentVideoLoadingIndicator->geometry();
    frame.moveCenter(frameForPageAtIndex(m_currentVideoIndex).center());
    m_currentVideoLoadingIndicator->setGeometry(frame);
}

#include "moc_PjPhotoBrowser.cpp"
