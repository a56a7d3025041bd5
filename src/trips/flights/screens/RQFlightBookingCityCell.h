#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>
#include <QPushButton>

// The cities row of a flight leg: departure and destination (each a button opening the city
// picker) with the exchange button between them and, on the multi-leg form, the leg number.
class RQFlightBookingCityCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQFlightBookingCityCell(QWidget *parent = nullptr);

    QLabel *fromCityLabel() const { return m_fromCityLabel; }
    QLabel *toCityLabel() const { return m_toCityLabel; }
    QPushButton *fromCityButton() const { return m_fromCityButton; }
    QPushButton *toCityButton() const { return m_toCityButton; }
    QPushButton *switchButton() const { return m_switchButton; }
    QLabel *indexLabel() const { return m_indexLabel; }
    // The exchange button's image: "arrow-goBack" on a round trip, "arrow-go" otherwise.
    void setSwitchImageName(const QString &name);
    QString switchImageName() const { return m_switchImageName; }
    // The row belongs to a multi-leg search: its leg number column is 15 points wide, else 10.
    void setIsExistIndex(bool exists);
    bool isExistIndex() const { return m_isExistIndex; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_fromTitleLabel;
    QPointer<QLabel> m_toTitleLabel;
    QPointer<QLabel> m_fromCityLabel;
    QPointer<QLabel> m_toCityLabel;
    QPointer<QPushButton> m_fromCityButton;
    QPointer<QPushButton> m_toCityButton;
    QPointer<QPushButton> m_switchButton;
    QPointer<QLabel> m_indexLabel;
    QString m_switchImageName;
    bool m_isExistIndex = false;
    int m_indexWidth = 10;
};
