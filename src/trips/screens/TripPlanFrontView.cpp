#include "TripPlanFrontView.h"

#include <QLabel>

TripPlanFrontView::TripPlanFrontView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("tripPlanFrontView"));
    // Clear: what lies under it shows through.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    m_xx = new QLabel(this);
    m_xx->setObjectName(QStringLiteral("tripPlanFrontImage"));
    m_xx->setAlignment(Qt::AlignCenter);
}

void TripPlanFrontView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    if (m_xx)
        m_xx->setGeometry(rect());
}

#include "moc_TripPlanFrontView.cpp"
