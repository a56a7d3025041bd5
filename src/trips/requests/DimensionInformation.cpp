#include "DimensionInformation.h"

TVX_REGISTER_RECORD(DimensionInformation)

qint64 DimensionInformation::type() const
{
    if (datatype == QLatin1String("000"))
        return 0;
    if (datatype == QLatin1String("001"))
        return 1;
    if (datatype == QLatin1String("002"))
        return 2;
    return 3;
}
