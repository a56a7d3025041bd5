#include "AnalysisPickerView.h"

#include "RQPickerWheel.h"

AnalysisPickerView::AnalysisPickerView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("analysisPicker"));
    m_yearWheel = new RQPickerWheel(this);
    m_secondWheel = new RQPickerWheel(this);
    setupMinYear(2008, 2030);
    setMode(0);
}

void AnalysisPickerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutWheels();
}

void AnalysisPickerView::layoutWheels()
{
    const int w = width();
    const int columns = int(numberOfComponentsInSelf());
    m_yearWheel->setGeometry(0, 0, w / columns, height());
    m_secondWheel->setGeometry(w / 2, 0, w / 2, height());
}

QStringList AnalysisPickerView::secondItems() const
{
    QStringList items;
    if (m_mode == 0) {
        for (int m = 1; m <= 12; ++m)
            items << QStringLiteral("%1月").arg(m);
    } else if (m_mode == 2) {
        for (int q = 1; q <= 4; ++q)
            items << QStringLiteral("Q%1").arg(q);
    }
    return items;
}

void AnalysisPickerView::setMode(qint64 mode)
{
    m_mode = mode;
    m_secondWheel->setItems(secondItems());
    m_secondWheel->setVisible(numberOfComponentsInSelf() == 2);
    layoutWheels();
}

void AnalysisPickerView::setupMinYear(qint64 minYear, qint64 maxYear)
{
    m_minYear = minYear;
    m_maxYear = maxYear > minYear ? maxYear : minYear + 10;
    m_years.clear();
    for (qint64 y = m_minYear; y <= m_maxYear; ++y)
        m_years << QStringLiteral("%1年").arg(y);
    m_yearWheel->setItems(m_years);
}

QPair<int, int> AnalysisPickerView::indexPathOfYear(qint64 year, qint64 month) const
{
    const int yearRow = int(std::max<qsizetype>(0, m_years.indexOf(QStringLiteral("%1年").arg(year))));
    int secondRow = 0;
    if (m_mode == 0 || m_mode == 2) {
        const QString label = m_mode == 0 ? QStringLiteral("%1月").arg(month) : QStringLiteral("Q%1").arg(month);
        secondRow = int(std::max<qsizetype>(0, secondItems().indexOf(label)));
    }
    return {yearRow, secondRow};
}

void AnalysisPickerView::selectYear(qint64 year, qint64 month)
{
    const QPair<int, int> rows = indexPathOfYear(year, month);
    m_yearWheel->setCurrentIndex(rows.first);
    if (m_mode == 0 || m_mode == 2)
        m_secondWheel->setCurrentIndex(rows.second);
}

YQMInformation AnalysisPickerView::information() const
{
    YQMInformation info;
    if (m_years.isEmpty())
        return info;
    const QString year = m_years.at(m_yearWheel->currentIndex() % m_years.size()).chopped(1);
    const QStringList second = secondItems();
    if (m_mode == 0)
        return YQMInformation::monthPeriod(year, second.at(m_secondWheel->currentIndex() % 12).chopped(1));
    if (m_mode == 1)
        return YQMInformation::yearPeriod(year);
    if (m_mode == 2)
        return YQMInformation::quarterPeriod(year, second.at(m_secondWheel->currentIndex() % 4).mid(1));
    return info;
}
