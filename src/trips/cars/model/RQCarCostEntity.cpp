/*
 * Asks for the fare estimate of a car node and turns the answer into a record of text fields.
 * estimateParameters builds the request from the node, and requestCarCostWithCarEntity posts it
 * and maps the reply. isUsableEstimate is the test to make on the result before its total is used.
 * dataWithJavaJsonDictonary reads a nested reply layout into the same record.
 */
#include "RQCarCostEntity.h"

#include "RQCityListManager.h"
#include "RQHTTPManager.h"
#include "RequestCommomData.h"

#include <cmath>

TVX_REGISTER_RECORD(RQCarCostEntity)

bool RQCarCostEntity::isUsableEstimate() const
{
    bool ok = false;
    const double total = total_fee.trimmed().toDouble(&ok);
    return ok && std::isfinite(total) && total >= 1.0;
}

QVariantMap RQCarCostEntity::estimateParameters(const CarEntity &car)
{
    QVariantMap parameters;
    // Drops empty values so that no blank parameter is sent; type and map_type below bypass it and
    // are in each request.
    const auto put = [&parameters](const QString &key, const QString &value) {
        if (!value.isEmpty())
            parameters.insert(key, value);
    };
    // The estimate names its city by the flight cities' key, as the mobile service reads it; a car
    // city without a flight city of that name goes without one.
    if (const auto city = RQCityListManager::share()->flightGroupList().searchCityEntityWithCityName(car.city))
        put(QStringLiteral("city"), city->key);
    put(QStringLiteral("car_type_id"), car.cartypeid);
    put(QStringLiteral("expect_start_longitude"), car.startlongitude);
    put(QStringLiteral("expect_start_latitude"), car.startlatitude);
    put(QStringLiteral("expect_end_longitude"), car.endlongitude);
    put(QStringLiteral("expect_end_latitude"), car.endlatitude);
    put(QStringLiteral("time"), car.gettime);
    parameters.insert(QStringLiteral("type"), QStringLiteral("1"));
    parameters.insert(QStringLiteral("map_type"), QStringLiteral("1"));
    return parameters;
}

void RQCarCostEntity::requestCarCostWithCarEntity(const CarEntity &car, const QObject *context, CostBlock block)
{
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("getEstimate"), estimateParameters(car), context,
                           [block = std::move(block)](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               const auto cost = success ? BaseEntity::dataWithResponseData<RQCarCostEntity>(response)
                                                         : std::optional<RQCarCostEntity>();
                               // success is passed on as it came: if the mapping yields nothing,
                               // the block gets true with an empty cost, which isUsableEstimate
                               // rejects.
                               block(success, cost.value_or(RQCarCostEntity()), error);
                           });
}

RQCarCostEntity RQCarCostEntity::dataWithJavaJsonDictonary(const QJsonObject &reply, RQError *error)
{
    if (error && !BaseEntity::isValidJson(reply, error))
        return RQCarCostEntity();
    const QJsonObject data = reply.value(QLatin1String("data")).toObject();
    RQCarCostEntity cost;
    cost.mapJsonDictionary(data.value(QLatin1String("estimated_price_detail")).toObject());
    const auto text = [&data](const char *key) {
        const QJsonValue value = data.value(QLatin1String(key));
        return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
    };
    // Set after the detail object is mapped, so these three values from "data" replace fields of
    // the same name in it, even when "data" lacks them.
    cost.distance = text("distance");
    cost.time_length = text("time_length");
    cost.total_fee = text("total_fee");
    return cost;
}

#include "moc_RQCarCostEntity.cpp"
