/*
 * Registers the upload answer with the record mapper through its declared properties.
 */
#include "UploadImageResponseData.h"

TVX_REGISTER_RECORD(UploadImageResponseData)

#include "moc_UploadImageResponseData.cpp"
