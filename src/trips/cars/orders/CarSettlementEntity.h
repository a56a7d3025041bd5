#pragma once

#include "BaseEntity.h"

#include <QStringList>

// The settlement of a finished car order as "getOrderCost" answers it: distance and time
// driven, the fee lines and the total. Every field is text, as the server sends it.
class CarSettlementEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString startfee MEMBER startfee)
    Q_PROPERTY(QString order_id MEMBER order_id)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString time_length MEMBER time_length)
    Q_PROPERTY(QString actual_time_length MEMBER actual_time_length)
    Q_PROPERTY(QString kilo_length MEMBER kilo_length)
    Q_PROPERTY(QString fee_per_hour MEMBER fee_per_hour)
    Q_PROPERTY(QString time_fee MEMBER time_fee)
    Q_PROPERTY(QString fee_per_kilo MEMBER fee_per_kilo)
    Q_PROPERTY(QString kilo_fee MEMBER kilo_fee)
    Q_PROPERTY(QString fixed_fee MEMBER fixed_fee)
    Q_PROPERTY(QString extra_distance MEMBER extra_distance)
    Q_PROPERTY(QString extra_distance_danjia MEMBER extra_distance_danjia)
    Q_PROPERTY(QString extra_distance_fee MEMBER extra_distance_fee)
    Q_PROPERTY(QString extra_time MEMBER extra_time)
    Q_PROPERTY(QString extra_time_danjia MEMBER extra_time_danjia)
    Q_PROPERTY(QString extra_time_fee MEMBER extra_time_fee)
    Q_PROPERTY(QString parking_amount MEMBER parking_amount)
    Q_PROPERTY(QString highway_amount MEMBER highway_amount)
    Q_PROPERTY(QString airport_service_amount MEMBER airport_service_amount)
    Q_PROPERTY(QString night_amount MEMBER night_amount)
    Q_PROPERTY(QString kongshi_distance MEMBER kongshi_distance)
    Q_PROPERTY(QString kongshi_distance_danjia MEMBER kongshi_distance_danjia)
    Q_PROPERTY(QString kongshi_fee MEMBER kongshi_fee)
    Q_PROPERTY(QString origin_amount MEMBER origin_amount)
    Q_PROPERTY(QString coupon_facevalue MEMBER coupon_facevalue)
    Q_PROPERTY(QString order_amount MEMBER order_amount)
    Q_PROPERTY(QString deposit MEMBER deposit)
    Q_PROPERTY(QString pay_amount MEMBER pay_amount)
    Q_PROPERTY(QString adjust_fee MEMBER adjust_fee)
    Q_PROPERTY(QString other_fee MEMBER other_fee)
    Q_PROPERTY(QString other_fee_msg MEMBER other_fee_msg)
    Q_PROPERTY(QString actual_board_time MEMBER actual_board_time)
    Q_PROPERTY(QString actual_off_time MEMBER actual_off_time)
    Q_PROPERTY(QString actual_car_type MEMBER actual_car_type)
    Q_PROPERTY(QString time_length_minute MEMBER time_length_minute)
    Q_PROPERTY(QString extra_time_minute MEMBER extra_time_minute)
    Q_PROPERTY(QString fee_per_minute MEMBER fee_per_minute)
    Q_PROPERTY(QString cancel_order_amount MEMBER cancel_order_amount)
    TVX_RECORD(CarSettlementEntity)
public:
    QString startfee;
    QString order_id;
    QString city;
    QString time_length;
    QString actual_time_length;
    QString kilo_length;
    QString fee_per_hour;
    QString time_fee;
    QString fee_per_kilo;
    QString kilo_fee;
    QString fixed_fee;
    QString extra_distance;
    QString extra_distance_danjia;
    QString extra_distance_fee;
    QString extra_time;
    QString extra_time_danjia;
    QString extra_time_fee;
    QString parking_amount;
    QString highway_amount;
    QString airport_service_amount;
    QString night_amount;
    QString kongshi_distance;
    QString kongshi_distance_danjia;
    QString kongshi_fee;
    QString origin_amount;
    QString coupon_facevalue;
    QString order_amount;
    QString deposit;
    QString pay_amount;
    QString adjust_fee;
    QString other_fee;
    QString other_fee_msg;
    QString actual_board_time;
    QString actual_off_time;
    QString actual_car_type;
    QString time_length_minute;
    QString extra_time_minute;
    QString fee_per_minute;
    QString cancel_order_amount;

    // One fee line of the settlement: caption, amount text, and whether it is shown.
    struct Line
    {
        QString caption;
        QString value;
        bool shown = false;
    };

    // "行驶%@公里,用时%d分钟": a missing or "null" distance reads 0.
    QString headText() const;
    QString distanceText() const;
    int minutesDriven() const;
    // The total as "%.1f".
    QString totalText() const;
    // The nine lines in order: start fee (`startfee` in fen), mileage, time, night, empty run,
    // highway, parking, other fees and the note on them. A line whose amount is not above 0 is
    // hidden; its text is set all the same.
    QList<Line> lines() const;
};
