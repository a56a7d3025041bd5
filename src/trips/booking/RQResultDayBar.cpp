#include "RQResultDayBar.h"

#include "RQDate.h"

#include <QHBoxLayout>
#include <QPushButton>

RQResultDayBar::RQResultDayBar(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setStyleSheet(QStringLiteral("background: #1E7AFF; color: white;"));
    setFixedHeight(36);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    const auto button = [this, row](const QString &objectName, const QString &text) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(objectName);
        made->setFlat(true);
        made->setFixedHeight(36);
        made->setStyleSheet(QStringLiteral("QPushButton { border: none; color: white; font-size: 14px; }"));
        row->addWidget(made, 1);
        return made;
    };
    m_previousButton = button(QStringLiteral("previousDayButton"), QStringLiteral("前一天"));
    m_centerButton = button(QStringLiteral("centerDateButton"), QString());
    m_nextButton = button(QStringLiteral("nextDayButton"), QStringLiteral("后一天"));
    connect(m_previousButton, &QPushButton::clicked, this, &RQResultDayBar::previousDayTapped);
    connect(m_centerButton, &QPushButton::clicked, this, &RQResultDayBar::dayTapped);
    connect(m_nextButton, &QPushButton::clicked, this, &RQResultDayBar::nextDayTapped);
}

void RQResultDayBar::setDate(const RQDate &day)
{
    m_centerButton->setText(QStringLiteral("%1 %2").arg(day.dateStringWithFormatMMdd(), day.weekday()));
}

#include "moc_RQResultDayBar.cpp"
