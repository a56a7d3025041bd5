/*
 * Holds the lookup's values as plain text members and exposes each through a Qt property of the
 * same name. A renamed member needs its MEMBER entry changed too, or the generated code no longer
 * compiles.
 */
#pragma once

#include "BaseCopyCodingEntity.h"

#include <QString>

// The answer of an IP-address location lookup: each place or provider name with its id.
class RQNetworkIPInfo : public BaseCopyCodingEntity
{
    // Gives the record a static meta-object without QObject, so its properties can be reached by
    // name.
    Q_GADGET
    Q_PROPERTY(QString area MEMBER area)
    Q_PROPERTY(QString area_id MEMBER area_id)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString city_id MEMBER city_id)
    Q_PROPERTY(QString country MEMBER country)
    Q_PROPERTY(QString country_id MEMBER country_id)
    Q_PROPERTY(QString county MEMBER county)
    Q_PROPERTY(QString county_id MEMBER county_id)
    Q_PROPERTY(QString ip MEMBER ip)
    Q_PROPERTY(QString isp MEMBER isp)
    Q_PROPERTY(QString isp_id MEMBER isp_id)
    Q_PROPERTY(QString region MEMBER region)
    Q_PROPERTY(QString region_id MEMBER region_id)
    TVX_RECORD(RQNetworkIPInfo)
public:
    QString area;
    QString area_id;
    QString city;
    QString city_id;
    QString country;
    QString country_id;
    QString county;
    QString county_id;
    QString ip;
    QString isp;
    QString isp_id;
    QString region;
    QString region_id;
};
