/*
 * Shows a train's journey in a blue band of fixed height: departure on the left, arrival on the
 * right, day and running time in the middle. The constructor makes the labels empty, setTrain
 * fills them, and resizeEvent places them from the current width, so setTrain can be called again
 * for another train.
 */
#include "RQChooseSeatGradeHead.h"

#include <algorithm>

#include <QLabel>

RQChooseSeatGradeHead::RQChooseSeatGradeHead(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("RQChooseSeatGradeHead"));
    // A QWidget subclass paints a style sheet background only with this attribute; without it the
    // white text would lose its blue ground.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("RQChooseSeatGradeHead { background: #1E7AFF; } QLabel { color: white; }"));
    const auto label = [this](const QString &name, int size, Qt::Alignment alignment) {
        auto *made = new QLabel(this);
        made->setObjectName(name);
        made->setAlignment(alignment | Qt::AlignVCenter);
        made->setStyleSheet(QStringLiteral("font-size: %1px;").arg(size));
        return made;
    };
    m_dateLabel = label(QStringLiteral("dateLabel"), 13, Qt::AlignHCenter);
    m_timeCostLabel = label(QStringLiteral("timeCostLabel"), 13, Qt::AlignHCenter);
    m_fromStationLabel = label(QStringLiteral("fromStationLabel"), 16, Qt::AlignLeft);
    m_startTimeLabel = label(QStringLiteral("startTimeLabel"), 24, Qt::AlignLeft);
    m_startDateLabel = label(QStringLiteral("startDateLabel"), 12, Qt::AlignLeft);
    m_toStationLabel = label(QStringLiteral("toStationLabel"), 16, Qt::AlignRight);
    m_endTimeLabel = label(QStringLiteral("endTimeLabel"), 24, Qt::AlignRight);
    m_endDateLabel = label(QStringLiteral("endDateLabel"), 12, Qt::AlignRight);
    setFixedHeight(120);
}

int RQChooseSeatGradeHead::marginForWidth(int screenWidth)
{
    // The limits belong to the narrower step: 320 gives 40, 321 to 375 give 50, and 376 gives 65.
    if (screenWidth <= 320)
        return 40;
    if (screenWidth <= 375)
        return 50;
    return 65;
}

void RQChooseSeatGradeHead::setTrain(const TrainEntity &train)
{
    const RQDate begin = train.beginDate();
    const RQDate end = train.endDate();
    m_timeCostLabel->setText(QStringLiteral("%1  %2").arg(train.trainnumber, train.runtimeFormat()));
    m_fromStationLabel->setText(train.fromstationname);
    m_toStationLabel->setText(train.tostationname);
    // A missing date leaves its labels empty, which also clears what an earlier train had put
    // there.
    m_startTimeLabel->setText(begin.hasDate() ? begin.timeString() : QString());
    m_endTimeLabel->setText(end.hasDate() ? end.timeString() : QString());
    m_dateLabel->setText(begin.hasDate() ? QStringLiteral("%1%2%3").arg(begin.dateString(), QStringLiteral("    "), begin.weekday()) : QString());
    m_startDateLabel->setText(begin.hasDate() ? begin.dateStringWithFormatMMdd() : QString());
    m_endDateLabel->setText(end.hasDate() ? end.dateStringWithFormatMMdd() : QString());
    // New text does not resize the widget, yet the middle label's width depends on it, so the
    // layout is run by hand. The handler ignores its event, which makes null fine here.
    resizeEvent(nullptr);
}

void RQChooseSeatGradeHead::resizeEvent(QResizeEvent *)
{
    const int margin = marginForWidth(width());
    const int w = width();
    const int side = 95;
    m_dateLabel->setGeometry(0, 8, w, 20);
    m_fromStationLabel->setGeometry(margin, 32, side, 22);
    m_toStationLabel->setGeometry(w - margin - side, 32, side, 22);
    // The train number and its running time are read whole, centred between the two times.
    m_timeCostLabel->ensurePolished();
    // The font comes from the style sheet, so the label is polished before it is measured. At
    // width 375 the gap between the sides is 375 - 2 * (50 + 95) = 85. A text 120 wide needs 124
    // and gets it, starting at x 125 and reaching into the side columns; the outer min stops it at
    // the full width.
    const int costWidth = std::min(w, std::max(w - 2 * (margin + side), m_timeCostLabel->fontMetrics().horizontalAdvance(m_timeCostLabel->text()) + 4));
    m_timeCostLabel->setGeometry((w - costWidth) / 2, 48, costWidth, 20);
    m_startTimeLabel->setGeometry(margin, 56, side, 32);
    m_endTimeLabel->setGeometry(w - margin - side, 56, side, 32);
    m_startDateLabel->setGeometry(margin, 90, side, 18);
    m_endDateLabel->setGeometry(w - margin - side, 90, side, 18);
}

#include "moc_RQChooseSeatGradeHead.cpp"
