#include "YearMonthPickerView.h"

#include "RQColor.h"
#include "RQPickerWheel.h"

#include <QPushButton>

YearMonthPickerView::YearMonthPickerView(QWidget *parent) : PresentView(parent)
{
    setObjectName(QStringLiteral("yearMonthPicker"));
    resize(width(), 260);
    m_cancelButton = new QPushButton(QStringLiteral("取消"), this);
    m_okButton = new QPushButton(QStringLiteral("确定"), this);
    for (QPushButton *button : {m_cancelButton, m_okButton})
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; font-size: 16px; }").arg(RQColor::navigationBarColor().name()));
    m_yearWheel = new RQPickerWheel(this);
    m_secondWheel = new RQPickerWheel(this);
    connect(m_okButton, &QPushButton::clicked, this, [this] {
        if (m_handler)
            m_handler(this, information());
        disMiss();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { disMiss(); });
    setupMinYear(2008, 2030);
    setMode(0);
}

void YearMonthPickerView::resizeEvent(QResizeEvent *event)
{
    PresentView::resizeEvent(event);
    const int w = width();
    m_cancelButton->setGeometry(0, 0, 80, 44);
    m_okButton->setGeometry(w - 80, 0, 80, 44);
    const int columns = numberOfComponents();
    m_yearWheel->setGeometry(0, 44, w / columns, height() - 44);
    m_secondWheel->setGeometry(w / 2, 44, w / 2, height() - 44);
}

QStringList YearMonthPickerView::secondItems() const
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

void YearMonthPickerView::setMode(qint64 mode)
{
    m_mode = mode;
    m_secondWheel->setItems(secondItems());
    m_secondWheel->setVisible(numberOfComponents() == 2);
    resizeEvent(nullptr);
}

void YearMonthPickerView::setupMinYear(qint64 minYear, qint64 maxYear)
{
    m_minYear = minYear;
    m_maxYear = maxYear > minYear ? maxYear : minYear + 10;
    m_years.clear();
    for (qint64 y = m_minYear; y <= m_maxYear; ++y)
        m_years << QStringLiteral("%1年").arg(y);
    m_yearWheel->setItems(m_years);
}

void YearMonthPickerView::selectYear(qint64 year, qint64 month)
{
    m_yearWheel->setCurrentIndex(std::max<qsizetype>(0, m_years.indexOf(QStringLiteral("%1年").arg(year))));
    if (m_mode == 0 || m_mode == 2) {
        const QString label = m_mode == 0 ? QStringLiteral("%1月").arg(month) : QStringLiteral("Q%1").arg(month);
        m_secondWheel->setCurrentIndex(std::max<qsizetype>(0, secondItems().indexOf(label)));
    }
}

YQMInformation YearMonthPickerView::information() const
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
