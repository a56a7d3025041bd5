#pragma once

#include "BaseView.h"
#include "RQFlightData.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

// The price line under the flights of a confirmation: the tickets, the other charges ("机建燃油",
// or "税费" abroad) and the rules button.
class RQFlightTicketConfirmOtherHeadView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit RQFlightTicketConfirmOtherHeadView(QWidget *parent = nullptr);

    void setDataSource(const RQFlightData &data);
    // The rules window of the chosen flights of all legs.
    void tuigaiqianButtonClicked();

    QLabel *priceLeftLabel() const { return m_priceLeftLabel; }
    QLabel *priceLabel() const { return m_priceLabel; }
    QLabel *otherPriceLeftLabel() const { return m_otherPriceLeftLabel; }
    QLabel *otherPriceLabel() const { return m_otherPriceLabel; }
    QPushButton *tuigaiqianButton() const { return m_tuigaiqianButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<FlightsEntity> chosenFlights() const;
    void layoutLabels();

    RQFlightData m_dataSource;
    QPointer<QLabel> m_priceLeftLabel;
    QPointer<QLabel> m_priceLabel;
    QPointer<QLabel> m_otherPriceLeftLabel;
    QPointer<QLabel> m_otherPriceLabel;
    QPointer<QPushButton> m_tuigaiqianButton;
};
