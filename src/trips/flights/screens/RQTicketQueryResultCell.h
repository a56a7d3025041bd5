#pragma once

#include "BaseTableViewCell.h"
#include "FlightsEntity.h"

#include <QPointer>

// A flight of the result list: times, airports, carrier and plane, price and discount; an
// international booking also shows the duration, transfers and code sharing.
class RQTicketQueryResultCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQTicketQueryResultCell(QWidget *parent = nullptr);

    void setEntity(const FlightsEntity &flight, bool isChinaOutFlight);

    // "￥<price>" and the discount text of a row.
    static QString moneyText(const FlightsEntity &flight, bool isChinaOutFlight);
    static QString discountText(const FlightsEntity &flight, bool isChinaOutFlight);
    // Whether a flag text such as "codeshare" reads as true: "true", "Y", "1" …
    static bool readsAsTrue(const QString &text);

    QLabel *takeoffTimeLabel() const { return m_takeoffTimeLabel; }
    QLabel *landingTimeLabel() const { return m_landingTimeLabel; }
    QLabel *airLineImageView() const { return m_airLineImageView; }
    QLabel *airLineNameLabel() const { return m_airLineNameLabel; }
    QLabel *moneyLabel() const { return m_moneyLabel; }
    QLabel *discountLabel() const { return m_discountLabel; }
    QLabel *durationLabel() const { return m_durationLabel; }
    QLabel *transfAirportLabel() const { return m_transfAirportLabel; }
    QLabel *transfTipsLabel() const { return m_transfTipsLabel; }
    QLabel *takeoffPortNameLabel() const { return m_takeoffPortNameLabel; }
    QLabel *landingPortNameLabel() const { return m_landingPortNameLabel; }
    QLabel *dateAddLabel() const { return m_dateAddLabel; }
    QLabel *shareLabel() const { return m_shareLabel; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_takeoffTimeLabel;
    QPointer<QLabel> m_landingTimeLabel;
    QPointer<QLabel> m_dateAddLabel;
    QPointer<QLabel> m_takeoffPortNameLabel;
    QPointer<QLabel> m_landingPortNameLabel;
    QPointer<QLabel> m_airLineImageView;
    QPointer<QLabel> m_airLineNameLabel;
    QPointer<QLabel> m_moneyLabel;
    QPointer<QLabel> m_discountLabel;
    QPointer<QLabel> m_durationLabel;
    QPointer<QLabel> m_transfTipsLabel;
    QPointer<QLabel> m_transfAirportLabel;
    QPointer<QLabel> m_shareLabel;
};
