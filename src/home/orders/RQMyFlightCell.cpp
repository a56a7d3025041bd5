/*
 * Shows a flight order in a row whose lines all hang from one offset, so the delegation tag can
 * push them down together. The constructor makes the children once, setEntity rewrites them for
 * each order, and layoutSubviews places them by hand. Because a cell may be reused, setEntity sets
 * a text or a visibility in both cases of a condition, so nothing of the previous order stays
 * behind.
 */
#include "RQMyFlightCell.h"

#include "RQColor.h"
#include "RQColorLabel.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQImageLoader.h"
#include "RQLabelLayoutView.h"
#include "RQRowLabel.h"

#include <QLabel>

RQMyFlightCell::RQMyFlightCell(QWidget *parent) : RQOrderRowCell(parent, QStringLiteral("typeView"), true)
{
    setObjectName(QStringLiteral("myFlightCell"));
    m_airLineImageView = new QLabel(this);
    m_airLineImageView->setObjectName(QStringLiteral("airLineImageView"));
    // The picture is stretched to the label's box, whatever size the logo has.
    m_airLineImageView->setScaledContents(true);
    const QColor important = RQColor::importantBlackColor();
    const QColor ordinary = RQColor::ordinaryDeepColor();
    m_airLineDescLabel = RQRowLabel::make(this, QStringLiteral("airLineDescLabel"), RQFont::UIFontOfSize(13), ordinary);
    m_takeoffTimeLabel = RQRowLabel::make(this, QStringLiteral("takeoffTimeLabel"), RQFont::UIBoldFontOfSize(20), important);
    m_landingTimeLabel = RQRowLabel::make(this, QStringLiteral("landingTimeLabel"), RQFont::UIBoldFontOfSize(20), important);
    m_landingTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fromCityLabel = RQRowLabel::make(this, QStringLiteral("fromCityLabel"), RQFont::UIFontOfSize(13), important);
    m_toCityLabel = RQRowLabel::make(this, QStringLiteral("toCityLabel"), RQFont::UIFontOfSize(13), important);
    m_toCityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_startDateLabel = RQRowLabel::make(this, QStringLiteral("startDateLabel"), RQFont::UIFontOfSize(12), ordinary);
    m_endDateLabel = RQRowLabel::make(this, QStringLiteral("endDateLabel"), RQFont::UIFontOfSize(12), ordinary);
    m_endDateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_timeCostLabel = RQRowLabel::make(this, QStringLiteral("timeCostLabel"), RQFont::UIFontOfSize(12), RQColor::ordinaryMiddlingColor());
    m_timeCostLabel->setAlignment(Qt::AlignCenter);
    m_passengerLabel = RQRowLabel::make(this, QStringLiteral("passengerLabel"), RQFont::UIFontOfSize(13), ordinary);
    m_tipsImgView = new QLabel(this);
    m_tipsImgView->setObjectName(QStringLiteral("tipsImgView"));
    m_tipsImgView->setScaledContents(true);
    m_tipsImgView->setPixmap(RQImage::pixmapNamed(QStringLiteral("kefugaidan")));
    m_divLine = new QWidget(this);
    m_divLine->setStyleSheet(QStringLiteral("background-color: #E5E5E5;"));
    // Lets taps pass through to the cell. It has to follow the creation of the last child, as a
    // child added later would not be covered; the attribute also applies to whatever lies inside
    // these children.
    for (QWidget *view : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RQMyFlightCell::setEntity(const RQOrderFlightEntity &order)
{
    m_entity = order;
    const FlightsEntity &flight = order.entity;
    setDelegateTaskType(order.itineraryEntity.delegateTaskType());
    // A time that cannot be read as a date leaves both its clock time and its day blank.
    const RQDate takeoff = RQDate::dateWithDoBestRecognizedDateString(flight.takeofftime);
    const RQDate landing = RQDate::dateWithDoBestRecognizedDateString(flight.landingtime);
    m_takeoffTimeLabel->setText(takeoff.hasDate() ? takeoff.timeString() : QString());
    m_landingTimeLabel->setText(landing.hasDate() ? landing.timeString() : QString());
    m_startDateLabel->setText(takeoff.hasDate() ? takeoff.dateString() : QString());
    m_endDateLabel->setText(landing.hasDate() ? landing.dateString() : QString());
    m_fromCityLabel->setText(flight.fromcityname);
    m_toCityLabel->setText(flight.tocityname);
    m_passengerLabel->setText(flight.passengername);
    RQImageLoader::setImageURLStr(m_airLineImageView, flight.plainCompanyLogoURL(), QPixmap());
    // With airline "Air", flight "AB12" and type "320" this reads "AirAB12 | 320"; without a type
    // it is "AirAB12" and the bar is left out. The three values go in with a single arg call, so a
    // percent sign inside a name is not taken for a placeholder.
    m_airLineDescLabel->setText(flight.planetype.isEmpty() ? flight.airlinename + flight.flightnum
                                                           : QStringLiteral("%1%2 | %3").arg(flight.airlinename, flight.flightnum, flight.planetype));
    setStatus(flight.statusNameDescription(), flight.isCancelUseFlagType());
    // Other flights get an empty text, which also wipes the duration a reused cell showed before.
    m_timeCostLabel->setText(flight.isChinaOutFlight() ? flight.timeIntervalDescriptionWithBeginDateAndEndDate() : QString());
    m_tipsImgView->setVisible(flight.isKefuGaidanFlag());
    // The tag may have appeared or gone with this order, which moves all the lines, and the status
    // text may have a new width.
    layoutSubviews();
}

void RQMyFlightCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    // The base class may lay out before the labels exist; then there is nothing to place yet.
    if (!m_airLineDescLabel)
        return;
    const int w = width();
    int top = 0;
    // Asks whether the tag would show once the cell does. isVisible() would be false as long as
    // the cell itself is not on screen, and the lines would then be laid over the tag.
    if (typeView()->isVisibleTo(this)) {
        typeView()->setGeometry(15, 6, 60, 16);
        // The lowest line ends at top + 96, so it needs a row of 100 without the tag and 120 with
        // it. The list's row heights must keep to this.
        top = 20;
    }
    m_airLineImageView->setGeometry(15, top + 10, 18, 18);
    // Ends at w - 112, which leaves a gap before the status box at w - 100.
    m_airLineDescLabel->setGeometry(38, top + 8, w - 150, 22);
    statusLabel()->setGeometry(w - 100, top + 8, 85, 22);
    statusLabel()->sizeToFitLayoutRight();
    m_takeoffTimeLabel->setGeometry(15, top + 34, 90, 26);
    m_landingTimeLabel->setGeometry(w - 105, top + 34, 90, 26);
    // Fills exactly the space between the two times: at a width of 375 it runs from 105 to 270.
    m_timeCostLabel->setGeometry(105, top + 38, w - 210, 18);
    // Each end's city with its day under its time.
    m_fromCityLabel->setGeometry(15, top + 60, 60, 18);
    m_startDateLabel->setGeometry(75, top + 60, 100, 18);
    m_toCityLabel->setGeometry(w - 75, top + 60, 60, 18);
    // At a width of 375 the start day covers 75 to 175 and the end day 200 to 300. The two stay
    // apart from a width of 350 upwards.
    m_endDateLabel->setGeometry(w - 175, top + 60, 100, 18);
    // Stops at w - 45, so a long name does not run under the mark at w - 35.
    m_passengerLabel->setGeometry(15, top + 78, w - 60, 18);
    m_tipsImgView->setGeometry(w - 35, top + 76, 20, 20);
    m_divLine->setGeometry(0, height() - 1, w, 1);
}

#include "moc_RQMyFlightCell.cpp"
