#include "BillImageAttachment.h"

TVX_REGISTER_RECORD(BillImageAttachment)

StoreImage BillImageAttachment::obtianStoreImage() const
{
    StoreImage image;
    image.type = StoreImage::TypeServer;
    image.imageName = fileName;
    image.imageURL = fileUrl;
    image.imageId = billImageAttachment_id;
    image.imageSize = fileSize;
    image.imageType = fileType;
    image.isUploaded = true;
    image.hasData = true;
    // The stored address stands for the file's code as well.
    image.data.fileCode = fileUrl;
    image.data.fileUrl = fileUrl;
    return image;
}

#include "moc_BillImageAttachment.cpp"
