#pragma once

// The upload manager's notifications about a batch of attachment images. Their object is a map:
// - begin: no entries; posted when a batch starts.
// - operation: "key" (the image's upload progress, 0 … 1) and "index" (its place in the batch);
//   posted from the upload's progress, possibly on another thread.
// - complete: "key" (the UploadImageResponseData reply), "index" and "totalCount"; posted when
//   one image's upload ends.
inline constexpr char kAttachUploadBeginNotification[] = "kAttachUploadBeginNotification";
inline constexpr char kAttachUploadOperationNotification[] = "kAttachUploadOperationNotification";
inline constexpr char kAttachUploadComeleteNotification[] = "kAttachUploadComeleteNotification";

// The process-wide uploader's notifications about uploads of images kept for another try
// (RQUploadManager with the re-upload flag). Their object is a map:
// - succeeded: "imageName"; the image reached the storage service and its bill.
// - failed: "imageName" and "error" (the text shown to the user).
// - bill done: "billnumber"; no image of that bill is left to upload.
inline constexpr char kUploadManagerHasUploadSuccessedNotification[] = "kUploadManagerHasUploadSuccessedNotification";
inline constexpr char kUploadManagerHasUploadFailedNotification[] = "kUploadManagerHasUploadFailedNotification";
inline constexpr char kUploadManagerHasUploadSuccessedWithResult2Notification[] =
    "kUploadManagerHasUploadSuccessedWithResult2Notification";
