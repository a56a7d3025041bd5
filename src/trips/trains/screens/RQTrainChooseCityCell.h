#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>
#include <QPushButton>
#include <functional>

#include <QLabel>

// The cities row of the train search: departure and arrival (each a button opening the city
// picker) and the swap button, which slides the two names across in one second and stays
// disabled meanwhile, so a second swap cannot start before the first has ended.
class RQTrainChooseCityCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kSwapMilliseconds = 1000;

    explicit RQTrainChooseCityCell(QWidget *parent = nullptr);

    QLabel *fromLabel() const { return m_fromLabel; }
    QLabel *toLabel() const { return m_toLabel; }
    QPushButton *fromCityBtn() const { return m_fromCityBtn; }
    QPushButton *toCityBtn() const { return m_toCityBtn; }
    QPushButton *changeCityBtn() const { return m_changeCityBtn; }

    void setFromCity(const QString &from, const QString &to);
    // The handlers of the three buttons; the swap handler runs at once, `complete` when the
    // names have slid across.
    void setFromCityBtnRp(std::function<void()> handler) { m_fromCityBtnRp = std::move(handler); }
    void setToCityBtnRp(std::function<void()> handler) { m_toCityBtnRp = std::move(handler); }
    void setChangeCityBtnRp(std::function<void()> handler, std::function<void()> complete);
    void changeCityBtnClick();
    // Whether the cities may be swapped at all (both may change).
    void setSwapAllowed(bool allowed);

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_fromLabel;
    QPointer<QLabel> m_toLabel;
    QPointer<QPushButton> m_fromCityBtn;
    QPointer<QPushButton> m_toCityBtn;
    QPointer<QPushButton> m_changeCityBtn;
    std::function<void()> m_fromCityBtnRp;
    std::function<void()> m_toCityBtnRp;
    std::function<void()> m_changeCityBtnRp;
    std::function<void()> m_changeCityComleteRp;
    bool m_sliding = false;
    bool m_swapAllowed = true;
};
