#include "UploadImageResponseData.h"

TVX_REGISTER_RECORD(UploadImageResponseData)
