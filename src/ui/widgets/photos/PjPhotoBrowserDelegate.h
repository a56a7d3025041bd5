#pragma once

#include "PjPhoto.h"

#include <QString>
#include <optional>

class PjCaptionView;
class PjPhotoBrowser;

// The photo browser's data source and event receiver. The count and the items are required;
// every other answer is optional: the defaults say "not answered".
class PjPhotoBrowserDelegate
{
public:
    virtual ~PjPhotoBrowserDelegate() = default;

    virtual quint64 numberOfPhotosInPhotoBrowser(PjPhotoBrowser *browser) = 0;
    virtual PjPhotoPtr photoBrowserPhotoAtIndex(PjPhotoBrowser *browser, quint64 index) = 0;

    // Answering at all (even with none) is what allows the grid.
    virtual bool answersThumbPhotos() const { return false; }
    virtual PjPhotoPtr photoBrowserThumbPhotoAtIndex(PjPhotoBrowser *browser, quint64 index)
    {
        Q_UNUSED(browser) Q_UNUSED(index)
        return {};
    }
    // A caption bar of the delegate's own (none: no bar) instead of the built-in one.
    virtual std::optional<PjCaptionView *> photoBrowserCaptionViewForPhotoAtIndex(PjPhotoBrowser *browser,
                                                                                  quint64 index)
    {
        Q_UNUSED(browser) Q_UNUSED(index)
        return std::nullopt;
    }
    virtual std::optional<QString> photoBrowserTitleForPhotoAtIndex(PjPhotoBrowser *browser, quint64 index)
    {
        Q_UNUSED(browser) Q_UNUSED(index)
        return std::nullopt;
    }
    virtual void photoBrowserDidDisplayPhotoAtIndex(PjPhotoBrowser *browser, quint64 index)
    {
        Q_UNUSED(browser) Q_UNUSED(index)
    }
    virtual std::optional<bool> photoBrowserIsPhotoSelectedAtIndex(PjPhotoBrowser *browser, quint64 index)
    {
        Q_UNUSED(browser) Q_UNUSED(index)
        return std::nullopt;
    }
    virtual void photoBrowserPhotoAtIndexSelectedChanged(PjPhotoBrowser *browser, quint64 index, bool selected)
    {
        Q_UNUSED(browser) Q_UNUSED(index) Q_UNUSED(selected)
    }
    // Answers whether the delegate closes a presented browser itself.
    virtual bool photoBrowserDidFinishModalPresentation(PjPhotoBrowser *browser)
    {
        Q_UNUSED(browser)
        return false;
    }
    // The user confirmed deleting the photo: remove it, then reloadData() or close the browser.
    // Answers whether the delegate deletes at all.
    virtual bool answersDelete() const { return false; }
    virtual void photoBrowserDeleteButtonPressedForPhotoAtIndex(PjPhotoBrowser *browser, quint64 index)
    {
        Q_UNUSED(browser) Q_UNUSED(index)
    }
};
