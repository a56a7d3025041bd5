#include "RQTripDateHeaderView.h"

#include "RQFont.h"

#include <QLabel>
#include <QPushButton>

RQTripDateHeaderView::RQTripDateHeaderView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("tripDateHeader"));
    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("tripDateWeekday"));
    m_dateLabel->setFont(RQFont::systemFontOfSize(13));
    m_weekButton = new QPushButton(this);
    m_weekButton->setObjectName(QStringLiteral("tripDateButton"));
    m_weekButton->setFlat(true);
    m_weekButton->setFont(RQFont::systemFontOfSize(13));
    m_weekButton->setStyleSheet(QStringLiteral("QPushButton { color: #FF9A14; border: none; text-align: left; }"
                                               "QPushButton:disabled { color: #999999; }"));
}

void RQTripDateHeaderView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int y = height() - 24;
    m_weekButton->setGeometry(15, y, 90, 22);
    m_dateLabel->setGeometry(110, y, 80, 22);
}

#include "moc_RQTripDateHeaderView.cpp"
