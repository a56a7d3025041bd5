#include "Approvals.h"

TVX_REGISTER_RECORD(Approvals)

Approvals Approvals::fromResponse(const ResponseData &response)
{
    Approvals approvals = dataWithResponseData<Approvals>(response).value_or(Approvals());
    QJsonValue data = response.rspData;
    if (data.isArray())
        data = data.toArray().first();
    const QJsonObject object = data.toObject();
    approvals.hasPersonnalData = object.value(QLatin1String("personnalData")).isObject();
    approvals.hasCompanyAvgAgeing = object.value(QLatin1String("companyAvgAgeing")).isObject();
    return approvals;
}
