#include "ImageEntity.h"

TVX_REGISTER_RECORD(ImageEntity)
