#pragma once

#include "HotelAmenities.h"
#include "HotelInformation.h"
#include "Images.h"
#include "RQError.h"
#include "Roomtypeinfo.h"
#include "SingleHotelParametric.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// A hotel of the list, and the hotel detail with its amenities, photos and room types.
class SingleHotel : public HotelInformation
{
    Q_GADGET
    Q_PROPERTY(QString intime MEMBER intime)
    Q_PROPERTY(QString cancelpolicy MEMBER cancelpolicy)
    Q_PROPERTY(QString citycode MEMBER citycode)
    Q_PROPERTY(QString outtime MEMBER outtime)
    Q_PROPERTY(QString positionesc MEMBER positionesc)
    Q_PROPERTY(qint64 imagecount MEMBER imagecount)
    Q_PROPERTY(QList<HotelAmenities> hotelAmenities MEMBER hotelAmenities)
    Q_PROPERTY(QList<Images> images MEMBER images)
    Q_PROPERTY(QList<Roomtypeinfo> roomtypeinfo MEMBER roomtypeinfo)
    Q_PROPERTY(Roomtypeinfo roomtypeinfoEntity MEMBER roomtypeinfoEntity)
    TVX_RECORD(SingleHotel)
public:
    using DetailBlock = std::function<void(bool success, const std::optional<SingleHotel> &hotel, const RQError &error)>;

    QString intime, cancelpolicy, citycode, outtime, positionesc;
    qint64 imagecount = 0;
    QList<HotelAmenities> hotelAmenities;
    QList<Images> images;
    QList<Roomtypeinfo> roomtypeinfo;
    Roomtypeinfo roomtypeinfoEntity;

    // "共N张" for N photos; empty without photos.
    QString imageCountStringWithInteger() const;
    // Every amenity name, the joined ones split at ",".
    QStringList facilities() const;
    // The stay's total: the chosen plan's nightly prices of the chosen room added up.
    double totalPrice() const;
    // The room type of a row of the room section (row 0 is the date row); none out of range.
    std::optional<Roomtypeinfo> roomInfoAtRow(int row) const;
    // Gives every room type its cheapest vendor, plan and night.
    void handelRoomtypeinfo();
    // Fills in what one supplier's detail lacks from the list row (thumbnail, amenities, text).
    void hangXinQuNaErHandleDataInfo(SingleHotel &listRow);
    // Whether any room type can be booked.
    bool hasBookableRoom() const;

    // The older reply form: with an error place its "result" must be the text "0", else no record
    // and the error (-1, the reply's "msg"); the record is read from "data".
    static std::optional<SingleHotel> dataWithJavaJsonDictonary(const QJsonObject &reply, RQError *error = nullptr);

    static QVariantMap detailParameters(const SingleHotelParametric &parameters);
    static void requestSingleHotelAtParameters(const SingleHotelParametric &parameters, const QObject *context,
                                               DetailBlock block);
};
