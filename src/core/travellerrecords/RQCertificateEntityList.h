#pragma once

#include "BaseEntityList.h"
#include "RQCertificateEntity.h"

class RQCertificateEntityList : public EntityList<RQCertificateEntity>
{
    Q_GADGET
    TVX_RECORD(RQCertificateEntityList)
};
