#include "AnalysisPickerView.h"

#include "RQFont.h"
#include "RQPickerWheel.h"

AnalysisPickerView::AnalysisPickerView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("analysisPicker"));
    m_yearWheel = new RQPickerWheel(this);
    m_secondWheel = new RQPickerWheel(this);
    loadDefaultsParameters();
}

void AnalysisPickerView::loadDefaultsParameters()
{
    m_minYear = 2008;
    m_maxYear = 2030;
    m_years.clear();
    for (qint64 y = m_minYear; y <= m_maxYear; ++y)
        m_years << QStringLiteral("%1年").arg(y);
    m_months.clear();
    for (int m = 1; m <= 12; ++m)
        m_months << QStringLiteral("%1月").arg(m);
    m_quarters = {QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3"), QStringLiteral("Q4")};
    m_rowHeight = 30;
    m_yearTextColor = Qt::black;
    m_monthTextColor = Qt::black;
    m_yearFont = RQFont::boldSystemFontOfSize(17);
    m_monthFont = RQFont::boldSystemFontOfSize(17);
    m_numberOfComponentsInSelf = 0;
    m_yearWheel->setItems(m_years);
    applyLook();
    m_yearWheel->hide();
    m_secondWheel->hide();
}

void AnalysisPickerView::applyLook()
{
    m_yearWheel->setRowHeight(int(m_rowHeight));
    m_secondWheel->setRowHeight(int(m_rowHeight));
    m_yearWheel->setFont(m_yearFont);
    m_secondWheel->setFont(m_monthFont);
    m_yearWheel->setTextColor(m_yearTextColor);
    m_secondWheel->setTextColor(m_monthTextColor);
}

void AnalysisPickerView::setRowHeight(qint64 height)
{
    m_rowHeight = height;
    applyLook();
}

void AnalysisPickerView::setYearFont(const QFont &font)
{
    m_yearFont = font;
    applyLook();
}

void AnalysisPickerView::setMonthFont(const QFont &font)
{
    m_monthFont = font;
    applyLook();
}

void AnalysisPickerView::setYearTextColor(const QColor &color)
{
    m_yearTextColor = color;
    applyLook();
}

void AnalysisPickerView::setMonthTextColor(const QColor &color)
{
    m_monthTextColor = color;
    applyLook();
}

void AnalysisPickerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutWheels();
}

void AnalysisPickerView::layoutWheels()
{
    // Each wheel is the picker's width divided by the number of wheels.
    const int w = width();
    const int columns = int(std::max<qint64>(1, m_numberOfComponentsInSelf));
    m_yearWheel->setGeometry(0, 0, w / columns, height());
    m_secondWheel->setGeometry(w / columns, 0, w / columns, height());
}

QStringList AnalysisPickerView::secondItems() const
{
    if (m_mode == 0)
        return m_months;
    if (m_mode == 2)
        return m_quarters;
    return {};
}

void AnalysisPickerView::setMode(qint64 mode)
{
    m_mode = mode;
    m_numberOfComponentsInSelf = mode == 1 ? 1 : 2;
    m_secondWheel->setItems(secondItems());
    m_yearWheel->show();
    m_secondWheel->setVisible(m_numberOfComponentsInSelf == 2);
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
    if (m_mode == 0)
        return YQMInformation::monthPeriod(year, m_months.at(m_secondWheel->currentIndex() % 12).chopped(1));
    if (m_mode == 1)
        return YQMInformation::yearPeriod(year);
    if (m_mode == 2)
        return YQMInformation::quarterPeriod(year, m_quarters.at(m_secondWheel->currentIndex() % 4).mid(1));
    return info;
}
