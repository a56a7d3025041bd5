/*
 * Shows a photo's loading progress by listening to the progress notification from construction to
 * destruction and redrawing for matching photos.
 */
#include "PjPhotoLoadingRing.h"

#include "PjPhoto.h"
#include "RQNotificationCenter.h"

PjPhotoLoadingRing::PjPhotoLoadingRing(ShownPhoto shownPhoto, QWidget *parent)
    : RQCircularProgressView(parent)
    , m_shownPhoto(std::move(shownPhoto))
{
    resize(40, 40);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setThicknessRatio(0.1);
    setRoundedCorners(false);
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kPjPhotoProgressNotification),
                                      [this](const RQNotification &note) { setProgressFromNotification(note); });
}

PjPhotoLoadingRing::~PjPhotoLoadingRing()
{
    RQNotificationCenter::removeObserver(this);
}

void PjPhotoLoadingRing::setProgressFromNotification(const RQNotification &note)
{
    // Progress may be posted from anywhere; the ring changes on a later turn here.
    QMetaObject::invokeMethod(
        this,
        [this, note] {
            // The shown photo is asked for here, on the later turn, not when the notification
            // arrives. If the owner has switched photos in between, the pointers differ and the
            // stale progress is dropped; a null on either side is dropped too.
            float progress = 0;
            const PjPhoto *photo = PjPhoto::photoOfProgress(note, &progress);
            const PjPhoto *shown = m_shownPhoto();
            if (photo && shown && photo == shown)
                setProgress(progress);
        },
        Qt::QueuedConnection);
}
