#pragma once

#include "PjPhoto.h"

#include <QImage>

// What a zoomable photo page needs of the browser that shows it; any owner that answers these
// can show pages (the browser does, and so can a test).
class PjPhotoPageOwner
{
public:
    virtual ~PjPhotoPageOwner() = default;
    // The item's image, or null; null also starts its loading.
    virtual QImage imageForPhoto(const PjPhotoPtr &photo) = 0;
    // Photos close to the page's shape open filling it.
    virtual bool zoomPhotosToFill() const = 0;
    virtual void cancelControlHiding() = 0;
    virtual void hideControlsAfterDelay() = 0;
    virtual void toggleControls() = 0;
    // The object behind the owner, for delayed calls that must not outlive it.
    virtual QObject *ownerObject() = 0;
};
