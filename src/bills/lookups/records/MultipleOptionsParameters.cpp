#include "MultipleOptionsParameters.h"

TVX_REGISTER_RECORD(MultipleOptionsParameters)

#include "moc_MultipleOptionsParameters.cpp"
