#pragma once

#include "FlightFilterOptions.h"
#include "PresentView.h"

#include "RQSwitchControl.h"
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <functional>

// The filter panel of the flight result list: criteria on the left, their options on the
// right, the direct-flights switch for international results, clear, cancel and confirm. Only
// confirm reports: the positions of the flights that passed, in the list it was shown with, and
// the choices, kept by the result list.
class FlightFilterView : public PresentView
{
    Q_OBJECT
public:
    using FilterBlock = std::function<void(const QList<qsizetype> &positions, const FlightFilterOptions::Selection &choices)>;

    explicit FlightFilterView(QWidget *parent = nullptr);

    void showWithSelectIndexs(const FlightFilterOptions::Selection &choices, const QList<FlightsEntity> &flights);
    void setDelegate(FilterBlock block) { m_delegate = std::move(block); }

    FlightFilterOptions &options() { return m_options; }
    QListWidget *leftTableView() const { return m_leftTableView; }
    QListWidget *rightTableView() const { return m_rightTableView; }
    RQSwitchControl *directionFlightSwitch() const { return m_directionFlightSwitch; }
    QPushButton *clearFilterBtn() const { return m_clearFilterBtn; }
    QPushButton *confirmButton() const { return m_confirmButton; }

    void confirmButtonPressed();
    void clearButtonPressed();

private:
    static constexpr int kAirlineCriterion = 3;
    void reloadRight();
    // The airline row's logo, through the image loader, once it arrives.
    void loadAirlineLogo(int row);

    FlightFilterOptions m_options;
    int m_leftSelectIndex = 0;
    quint64 m_rightGeneration = 0;
    FilterBlock m_delegate;
    QPointer<QListWidget> m_leftTableView;
    QPointer<QListWidget> m_rightTableView;
    QPointer<RQSwitchControl> m_directionFlightSwitch;
    QPointer<QPushButton> m_clearFilterBtn;
    QPointer<QPushButton> m_confirmButton;
};
