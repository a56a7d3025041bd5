#include "RQSubjectChoiceEntity.h"

TVX_REGISTER_RECORD(RQSubjectChoiceEntity)

#include "moc_RQSubjectChoiceEntity.cpp"
