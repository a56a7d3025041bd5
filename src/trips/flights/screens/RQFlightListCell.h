#pragma once

#include "BaseTableViewCell.h"
#include "FlightsEntity.h"

#include <QPointer>
#include <QPushButton>

// One cabin offer of a flight: cabin and discount, seats left, price, and its book and rules
// buttons (the rules only for an international offer).
class RQFlightListCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQFlightListCell(QWidget *parent = nullptr);

    const FlightsEntity &entity() const { return m_entity; }
    void setEntity(const FlightsEntity &offer);

    // "经济舱7.5折", "经济舱无折扣" for a domestic offer; the cabin code for an international one.
    static QString headText(const FlightsEntity &offer);
    static QString priceText(const FlightsEntity &offer);

    QLabel *headLabel() const { return m_headLabel; }
    QLabel *seatLabel() const { return m_seatLabel; }
    QLabel *intlSeatLabel() const { return m_intlSeatLabel; }
    QLabel *priceLabel() const { return m_priceLabel; }
    QLabel *backMarkView() const { return m_backMarkView; }
    QPushButton *bookBtn() const { return m_bookBtn; }
    QPushButton *tipsBtn() const { return m_tipsBtn; }

protected:
    void layoutSubviews() override;

private:
    FlightsEntity m_entity;
    QPointer<QWidget> m_divLine;
    QPointer<QLabel> m_headLabel;
    QPointer<QLabel> m_seatLabel;
    QPointer<QLabel> m_intlSeatLabel;
    QPointer<QLabel> m_priceLabel;
    QPointer<QLabel> m_backMarkView;
    QPointer<QPushButton> m_bookBtn;
    QPointer<QPushButton> m_tipsBtn;
};
