#pragma once

#include <QVariant>

class RQProgressImageView;

// What the owner of an attachment thumbnail may hear; the thumbnail itself sends nothing.
class RQProgressImageViewDelegate
{
public:
    virtual ~RQProgressImageViewDelegate() = default;
    virtual void didUploadSuccess(bool success) { Q_UNUSED(success) }
    virtual void didUploadCompeleteWithData(const QVariant &data) { Q_UNUSED(data) }
};
