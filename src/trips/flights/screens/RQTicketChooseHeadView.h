#pragma once

#include "BaseView.h"
#include "CabinInfoEntity.h"

#include <QLabel>
#include <QPointer>

// The head of a single flight without segments: the day, both ends' dates, times and airports,
// and the flight's one-line description.
class RQTicketChooseHeadView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kHeight = 130;

    explicit RQTicketChooseHeadView(QWidget *parent = nullptr);

    const CabinInfoEntity &dataSource() const { return m_dataSource; }
    void setDataSource(const CabinInfoEntity &flight);

    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *takeoffportLabel() const { return m_takeoffportLabel; }
    QLabel *landingportLabel() const { return m_landingportLabel; }
    QLabel *fromTimeLabel() const { return m_fromTimeLabel; }
    QLabel *toTimeLabel() const { return m_toTimeLabel; }
    QLabel *fromDateLabel() const { return m_fromDateLabel; }
    QLabel *toDateLabel() const { return m_toDateLabel; }
    QLabel *airlineDescLabel() const { return m_airlineDescLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();

    CabinInfoEntity m_dataSource;
    QPointer<QLabel> m_dateLabel;
    QPointer<QLabel> m_takeoffportLabel;
    QPointer<QLabel> m_landingportLabel;
    QPointer<QLabel> m_fromTimeLabel;
    QPointer<QLabel> m_toTimeLabel;
    QPointer<QLabel> m_fromDateLabel;
    QPointer<QLabel> m_toDateLabel;
    QPointer<QLabel> m_airlineDescLabel;
};
