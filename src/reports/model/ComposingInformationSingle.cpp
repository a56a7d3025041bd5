#include "ComposingInformationSingle.h"

TVX_REGISTER_RECORD(ComposingInformationSingle)
