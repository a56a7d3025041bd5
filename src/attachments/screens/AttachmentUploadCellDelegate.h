#pragma once

class AttachmentUploadCell;
class QObject;

// The re-upload screen hears a row's own upload button.
class AttachmentUploadCellDelegate
{
public:
    virtual ~AttachmentUploadCellDelegate() = default;
    virtual void attachmentUploadCellDidClickUploadButton(AttachmentUploadCell *cell, QObject *button) = 0;
};
