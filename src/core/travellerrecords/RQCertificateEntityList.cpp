#include "RQCertificateEntityList.h"

TVX_REGISTER_RECORD(RQCertificateEntityList)

#include "moc_RQCertificateEntityList.cpp"
