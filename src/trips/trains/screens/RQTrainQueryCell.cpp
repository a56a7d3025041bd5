/*
 * Shows one train of the result list as two lines of labels. The constructor makes the labels,
 * setEntity only replaces their texts and layoutSubviews places them, so a cell can be filled
 * again for another train without making anything new.
 */
#include "RQTrainQueryCell.h"

#include "RQTrainQueryResultModel.h"

#include <QLabel>

namespace {

// Fonts and palettes rather than style sheets: a row is made on every sort and filter tap, and
// polishing style sheets would cost more than the rest of the redraw.
QLabel *label(QWidget *parent, const QString &name, const QColor &color, int pixelSize, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *made = new QLabel(parent);
    made->setObjectName(name);
    QFont font = made->font();
    font.setPixelSize(pixelSize);
    made->setFont(font);
    QPalette palette = made->palette();
    // QLabel draws its text in the WindowText colour, so this role does the work of a style
    // sheet's color.
    palette.setColor(QPalette::WindowText, color);
    made->setPalette(palette);
    made->setAlignment(alignment | Qt::AlignVCenter);
    // Presses go through the label to the cell, so a tap on a text counts as a tap on the row.
    made->setAttribute(Qt::WA_TransparentForMouseEvents);
    return made;
}

} // namespace

RQTrainQueryCell::RQTrainQueryCell(QWidget *parent) : BaseTableViewCell(parent)
{
    const QColor dark(0x33, 0x33, 0x33);
    const QColor grey(0x66, 0x66, 0x66);
    m_startTimeLabel = label(this, QStringLiteral("startTimeLabel"), dark, 20);
    m_endTimeLabel = label(this, QStringLiteral("endTimeLabel"), dark, 20, Qt::AlignRight);
    m_fromStationLabel = label(this, QStringLiteral("fromStationLabel"), grey, 13);
    m_toStationLabel = label(this, QStringLiteral("toStationLabel"), grey, 13, Qt::AlignRight);
    m_trainNoLabel = label(this, QStringLiteral("trainNoLabel"), dark, 14, Qt::AlignCenter);
    m_timeCostLabel = label(this, QStringLiteral("timeCostLabel"), QColor(0x99, 0x99, 0x99), 12, Qt::AlignCenter);
    m_priceLabel = label(this, QStringLiteral("priceLabel"), QColor(0xFF, 0x8A, 0x00), 18, Qt::AlignRight);
    m_leftCountLabel = label(this, QStringLiteral("leftCountLabel"), grey, 13, Qt::AlignRight);
}

void RQTrainQueryCell::setEntity(const TrainEntity &train)
{
    // Makes the texts on the spot, for callers that have none prepared.
    setEntity(train, RQTrainQueryResultModel::rowTextsOf(train));
}

void RQTrainQueryCell::setEntity(const TrainEntity &train, const RQTrainQueryResultModel::RowTexts &texts)
{
    m_startTimeLabel->setText(texts.startTime);
    m_endTimeLabel->setText(texts.endTime);
    // Stations and train number are taken from the entity and the rest from the prepared texts, so
    // both arguments must belong to the same train.
    m_fromStationLabel->setText(train.fromstationname);
    m_toStationLabel->setText(train.tostationname);
    m_trainNoLabel->setText(train.trainnumber);
    m_timeCostLabel->setText(texts.timeCost);
    m_priceLabel->setText(texts.price);
    m_leftCountLabel->setText(texts.leftCount);
}

void RQTrainQueryCell::layoutSubviews()
{
    const int w = width();
    m_startTimeLabel->setGeometry(15, 10, 70, 28);
    m_fromStationLabel->setGeometry(15, 42, 90, 22);
    m_trainNoLabel->setGeometry(95, 10, 70, 24);
    m_timeCostLabel->setGeometry(95, 42, 70, 22);
    m_endTimeLabel->setGeometry(165, 10, 70, 28);
    m_toStationLabel->setGeometry(145, 42, 90, 22);
    // The right column is 120 wide and ends 15 before the edge: at w = 375 it runs from 240 to
    // 360. The columns on the left are fixed and end at 235, so the two sides stay apart from a
    // width of 370 up.
    m_priceLabel->setGeometry(w - 135, 10, 120, 28);
    m_leftCountLabel->setGeometry(w - 135, 42, 120, 22);
}

#include "moc_RQTrainQueryCell.cpp"
