/*
 * Registers the RQCertificateEntityList record; no other behaviour is defined here.
 */
#include "RQCertificateEntityList.h"

TVX_REGISTER_RECORD(RQCertificateEntityList)
