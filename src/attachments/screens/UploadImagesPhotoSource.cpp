/*
 * Connects a photo browser to the images an UploadManager holds. The owner opens the browser with
 * pushBrowser, the browser's delegate can answer through count and photoAt, and a delete goes
 * through deleteAt. Nothing is cached here: each call asks the manager for its current images, so
 * indexes refer to the list as it stands at that moment.
 */
#include "UploadImagesPhotoSource.h"

#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "PjPhotoBrowser.h"
#include "UploadManager.h"

#include <QUrl>

PjPhotoBrowser *UploadImagesPhotoSource::pushBrowser(BaseViewController *owner, PjPhotoBrowserDelegate *delegate,
                                                     const UploadManager *manager, const QString &name, int index,
                                                     bool canDelete)
{
    BaseNavigationController *navigation = owner ? owner->navigationController() : nullptr;
    // A null manager counts as zero images, so any index is then refused as well.
    if (!navigation || index < 0 || quint64(index) >= count(manager))
        return nullptr;
    auto *browser = new PjPhotoBrowser(delegate);
    browser->setObjectName(name);
    browser->setDisplayActionButton(false);
    browser->setDisplayNavArrows(false);
    browser->setAlwaysShowControls(false);
    browser->setDisplayDeleteButton(canDelete);
    browser->setCurrentPhotoIndex(quint64(index));
    navigation->pushViewController(browser, true);
    return browser;
}

quint64 UploadImagesPhotoSource::count(const UploadManager *manager)
{
    return manager ? quint64(manager->currentImages().size()) : 0;
}

PjPhotoPtr UploadImagesPhotoSource::photoAt(const UploadManager *manager, quint64 index)
{
    if (!manager)
        return {};
    const QList<StoreImage> images = manager->currentImages();
    if (index >= quint64(images.size()))
        return {};
    const StoreImage &image = images.at(qsizetype(index));
    // A server image is loaded by address, with imageURL used when url is empty; other types take
    // their picture from the manager.
    if (image.type == StoreImage::TypeServer)
        return PjPhoto::photoWithURL(QUrl(image.url.isEmpty() ? image.imageURL : image.url));
    return PjPhoto::photoWithImage(manager->localImageForStoreImage(image));
}

void UploadImagesPhotoSource::deleteAt(BaseViewController *owner, UploadManager *manager, PjPhotoBrowser *browser,
                                       quint64 index, const std::function<void()> &changed)
{
    if (!manager)
        return;
    // An index past the end removes nothing, yet the steps below still run and bring the owner and
    // browser up to date.
    if (index < count(manager))
        manager->removeImageAtIndex(int(index));
    if (changed)
        changed();
    if (!browser)
        return;
    if (count(manager) == 0) {
        BaseNavigationController *navigation = owner ? owner->navigationController() : nullptr;
        // The browser is popped just when it is the top screen; otherwise the pop would close
        // whatever lies above it.
        if (navigation && navigation->topViewController() == browser)
            navigation->popViewControllerAnimated(true);
        return;
    }
    browser->reloadData();
}
