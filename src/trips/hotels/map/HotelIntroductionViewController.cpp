#include "HotelIntroductionViewController.h"

#include "BaseSectionHeaderView.h"
#include "HotelDetaiCell.h"
#include "HotelInformation.h"
#include "RQCallButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQHotelLabelCell.h"
#include "RQHotelTelCell.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQWarningView.h"

#include <QJsonObject>
#include <QLabel>

RQScreenRegistry::Arguments HotelIntroductionViewController::screenArguments()
{
    return {{"hotel", QMetaType::QVariantMap, RQScreenRegistry::Required}};
}

BaseViewController *HotelIntroductionViewController::makeWithArguments(const QVariantMap &arguments)
{
    return new HotelIntroductionViewController(arguments.value(QStringLiteral("hotel")).toMap());
}

void HotelIntroductionViewController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName, screenArguments(), &HotelIntroductionViewController::makeWithArguments);
}

HotelIntroductionViewController::HotelIntroductionViewController(const QVariantMap &hotel, QWidget *parent)
    : BaseTableViewController(parent), m_hotel(hotel)
{
    setObjectName(QStringLiteral("hotelIntroduction"));
    for (const QVariant &amenity : hotel.value(QStringLiteral("hotelAmenities")).toList()) {
        // One button per entry: a name holding "," stays whole.
        const QVariantMap entry = amenity.toMap();
        m_amenityNames.append(entry.isEmpty() ? amenity.toString() : entry.value(QStringLiteral("amenityname")).toString());
    }
    m_telephone = hotel.value(QStringLiteral("telephone")).toString();
    // Read through the hotel record: a description the server sent as "null" is none.
    HotelInformation record;
    record.mapJsonDictionary(QJsonObject::fromVariantMap(hotel));
    m_longdesc = record.longdescText();
}

void HotelIntroductionViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(m_hotel.value(QStringLiteral("hotelname")).toString());
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    // Nothing to tell: the no-data state stands behind the table, whose sections show all the
    // same (the list's own states give way to rows).
    if (m_longdesc.isEmpty() && m_amenityNames.isEmpty()) {
        m_noDataView = new RQWarningView(QRect(QPoint(0, 0), tableView()->viewport()->size()), tableView()->viewport());
        m_noDataView->setObjectName(QStringLiteral("hotelIntroductionNoData"));
        m_noDataView->setWarningViewWithLoadingState(RQWarningView::NoData);
        m_noDataView->lower();
        m_noDataView->show();
    }
    tableView()->reloadData();
}

void HotelIntroductionViewController::viewDidLayoutSubviews()
{
    BaseTableViewController::viewDidLayoutSubviews();
    if (m_noDataView)
        m_noDataView->setGeometry(QRect(QPoint(0, 0), tableView()->viewport()->size()));
}

int HotelIntroductionViewController::screenWidth() const
{
    return width() > 0 ? width() : 375;
}

HotelIntroductionViewController::RowKind HotelIntroductionViewController::typeWithIndexPath(const RQIndexPath &indexPath) const
{
    if (indexPath.section == 0 && indexPath.row == 0)
        return Facilities;
    if (indexPath.section == 0 && indexPath.row == 1)
        return Telephone;
    if (indexPath.section == 1 && indexPath.row == 0)
        return Description;
    return None;
}

int HotelIntroductionViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 2;
}

int HotelIntroductionViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    return section == 0 ? 2 : 1;
}

BaseTableViewCell *HotelIntroductionViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    switch (typeWithIndexPath(indexPath)) {
    case Facilities: {
        auto *cell = static_cast<HotelDetaiCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("cell")));
        if (!cell)
            cell = new HotelDetaiCell();
        cell->setDataSource(m_amenityNames, screenWidth());
        return cell;
    }
    case Telephone: {
        auto *cell = new RQHotelTelCell();
        cell->setTelephone(m_telephone);
        return cell;
    }
    case Description: {
        auto *cell = new RQHotelLabelCell();
        cell->setText(m_longdesc);
        return cell;
    }
    case None:
        break;
    }
    return nullptr;
}

double HotelIntroductionViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (typeWithIndexPath(indexPath)) {
    case Facilities:
        return HotelDetaiCell::cellHeightWithData(m_amenityNames.size());
    case Telephone:
        return m_telephone.isEmpty() ? 0 : 44;
    case Description:
        return RQHotelLabelCell::heightForText(m_longdesc, screenWidth());
    case None:
        break;
    }
    return 0;
}

double HotelIntroductionViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 44;
}

QWidget *HotelIntroductionViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    auto *header = new BaseSectionHeaderView();
    header->leftLabel()->setText(section == 0 ? QStringLiteral("酒店设施") : QStringLiteral("酒店介绍"));
    header->leftLabel()->setFont(RQFont::systemFontOfSize(15));
    QPalette palette = header->leftLabel()->palette();
    palette.setColor(QPalette::WindowText, RQColor::importantBlackColor());
    header->leftLabel()->setPalette(palette);
    header->setStyleSheet(QStringLiteral("background: %1;").arg(RQColor::grayCellBgColor().name()));
    return header;
}

void HotelIntroductionViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    // The whole row asks, as its number does.
    if (typeWithIndexPath(indexPath) == Telephone && !m_telephone.isEmpty())
        RQCallButton::showCallNumber(RQHotelTelCell::displayNumber(m_telephone), this);
}

#include "moc_HotelIntroductionViewController.cpp"
