#include "StoreImage.h"

TVX_REGISTER_RECORD(StoreImage)
