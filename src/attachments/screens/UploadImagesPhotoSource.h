#pragma once

#include "PjPhoto.h"

#include <QString>
#include <functional>

class BaseViewController;
class PjPhotoBrowser;
class PjPhotoBrowserDelegate;
class UploadManager;

// The photo browser over a bill's images, for every screen that shows them: stored images come
// by their address, staged ones from the device; a delete removes the image from the manager.
class UploadImagesPhotoSource
{
public:
    // Pushes a plain browser (no action button, arrows or fixed controls) at `index` on the
    // owner's navigation; none when the index is not an image or there is no navigation.
    static PjPhotoBrowser *pushBrowser(BaseViewController *owner, PjPhotoBrowserDelegate *delegate,
                                       const UploadManager *manager, const QString &name, int index, bool canDelete);
    static quint64 count(const UploadManager *manager);
    static PjPhotoPtr photoAt(const UploadManager *manager, quint64 index);
    // Removes image `index`, lets the owner redraw (`changed`), then closes the browser when no
    // image is left or shows the rest.
    static void deleteAt(BaseViewController *owner, UploadManager *manager, PjPhotoBrowser *browser, quint64 index,
                         const std::function<void()> &changed);
};
