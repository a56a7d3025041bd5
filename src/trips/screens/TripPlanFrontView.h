#pragma once

#include "BaseView.h"

#include <QPointer>

class QLabel;

// A see-through view over the trip plan with one picture in it; nothing shows it yet.
class TripPlanFrontView : public BaseView
{
    Q_OBJECT
public:
    explicit TripPlanFrontView(QWidget *parent = nullptr);

    QLabel *xx() const { return m_xx; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QLabel> m_xx;
};
