#pragma once

#include "BaseEntity.h"
#include "CarEntity.h"
#include "RQError.h"

#include <QObject>
#include <QVariantMap>
#include <functional>

// The fare estimate of one planned ride ("getEstimate"); the booking reads `total_fee`, in yuan.
class RQCarCostEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString total_fee MEMBER total_fee)
    Q_PROPERTY(QString time_length MEMBER time_length)
    Q_PROPERTY(QString distance MEMBER distance)
    Q_PROPERTY(QString kilo_fee MEMBER kilo_fee)
    Q_PROPERTY(QString extra_time_fee MEMBER extra_time_fee)
    Q_PROPERTY(QString extra_distance_fee MEMBER extra_distance_fee)
    Q_PROPERTY(QString night_amount MEMBER night_amount)
    Q_PROPERTY(QString kongshi_fee MEMBER kongshi_fee)
    Q_PROPERTY(QString airport_service_fee MEMBER airport_service_fee)
    Q_PROPERTY(QString fixed_fee MEMBER fixed_fee)
    Q_PROPERTY(QString fixed_fee_kilo MEMBER fixed_fee_kilo)
    Q_PROPERTY(QString fixed_fee_time MEMBER fixed_fee_time)
    Q_PROPERTY(QString time_fee MEMBER time_fee)
    Q_PROPERTY(QString car_type_id MEMBER car_type_id)
    Q_PROPERTY(QString car_type MEMBER car_type)
    Q_PROPERTY(QString car_description MEMBER car_description)
    TVX_RECORD(RQCarCostEntity)
public:
    static inline const QString kEstimateFailedText = QStringLiteral("费用预估失败");

    using CostBlock = std::function<void(bool success, const RQCarCostEntity &cost, const RQError &error)>;

    QString total_fee;
    QString time_length;
    QString distance;
    QString kilo_fee;
    QString extra_time_fee;
    QString extra_distance_fee;
    QString night_amount;
    QString kongshi_fee;
    QString airport_service_fee;
    QString fixed_fee;
    QString fixed_fee_kilo;
    QString fixed_fee_time;
    QString time_fee;
    QString car_type_id;
    QString car_type;
    QString car_description;

    // An estimate without a total, or of less than one yuan, is no estimate: the booking says
    // "费用预估失败" and cannot be confirmed.
    bool isUsableEstimate() const;

    // The parameters of "getEstimate" for a car node; missing values are left out. The city key
    // is that of the node's city among the car cities.
    static QVariantMap estimateParameters(const CarEntity &car);
    static void requestCarCostWithCarEntity(const CarEntity &car, const QObject *context, CostBlock block);
    // The older reply form: "data.estimated_price_detail" with the distance, time and total of "data".
    static RQCarCostEntity dataWithJavaJsonDictonary(const QJsonObject &reply, RQError *error = nullptr);
};
