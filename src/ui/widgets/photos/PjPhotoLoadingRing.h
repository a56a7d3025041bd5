#pragma once

#include "RQCircularProgressView.h"

#include <functional>

class PjPhoto;
struct RQNotification;

// The thin square-ended loading ring of a photo's page or grid cell: it follows the progress
// notifications of the photo its owner shows now, and lets touches through.
class PjPhotoLoadingRing : public RQCircularProgressView
{
    Q_OBJECT
public:
    using ShownPhoto = std::function<const PjPhoto *()>;
    PjPhotoLoadingRing(ShownPhoto shownPhoto, QWidget *parent);
    ~PjPhotoLoadingRing() override;

private:
    void setProgressFromNotification(const RQNotification &note);

    ShownPhoto m_shownPhoto;
};
