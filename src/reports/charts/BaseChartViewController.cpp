#include "BaseChartViewController.h"

#include "RQChartModule.h"
#include "RQColor.h"

#include <QGraphicsView>
#include <QLabel>
#include <QResizeEvent>

void BaseChartViewController::reloadData()
{
    if (isViewLoaded())
        analysisDatas();
}

void BaseChartViewController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    if (m_chartView)
        m_chartView->setGeometry(rect());
    if (m_noDataLabel)
        m_noDataLabel->setGeometry(rect());
}

void BaseChartViewController::makeNoDataLabel()
{
    m_noDataLabel = new QLabel(QStringLiteral("暂无数据"), this);
    m_noDataLabel->setAlignment(Qt::AlignCenter);
    QPalette p = m_noDataLabel->palette();
    p.setColor(QPalette::WindowText, RQColor::navigationBarColor());
    m_noDataLabel->setPalette(p);
    m_noDataLabel->setGeometry(rect());
}

void BaseChartViewController::showChartsUnavailable()
{
    m_noDataLabel->setText(RQChartModule::UnavailableText);
    m_noDataLabel->setVisible(true);
}

#include "moc_BaseChartViewController.cpp"
