#include "RQAppSettingViewController.h"

#include "BookingDefaultDisplay.h"
#include "QrnActionSheet.h"
#include "RQAppSettingCell.h"
#include "RQColor.h"
#include "RQError.h"
#include "RQProgressHUB.h"
#include "RQSectionView.h"
#include "RQTableView.h"
#include "UserPermission.h"
#include "UserPermissionCheck.h"

#include <QLabel>

RQAppSettingViewController::RQAppSettingViewController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("appSetting"));
}

void RQAppSettingViewController::viewDidLoad()
{
    setTableViewStyle(1);
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("应用设置"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    m_selectTypeString = UserPermission::descriptionWithViewControllerType(BookingDefaultDisplay::travelTripBookingDefaultDisplay());
    tableView()->reloadData();
}

QStringList RQAppSettingViewController::sheetTitles()
{
    return {QStringLiteral("飞机"), QStringLiteral("酒店"), QStringLiteral("汽车"), QStringLiteral("火车"),
            QStringLiteral("补单")};
}

int RQAppSettingViewController::bookingTypeAtIndex(qint64 index)
{
    static const int kinds[] = {UserPermission::Flight, UserPermission::Hotel, UserPermission::Car,
                                UserPermission::Train, UserPermission::Supplementary};
    return index >= 0 && index < 5 ? kinds[index] : -1;
}

void RQAppSettingViewController::sheetViewDidSelectIndex(qint64 index, const QString &)
{
    const int type = bookingTypeAtIndex(index);
    if (type < 0)
        return;
    if (const std::optional<RQError> error = UserPermissionCheck::isValidOpenPermissonViewControllerType(type);
        error && error->code() == 2) {
        RQProgressHUB::showWithText(error->domain());
        return;
    }
    m_selectTypeString = UserPermission::descriptionWithViewControllerType(type);
    BookingDefaultDisplay::setTravelTripBookingDefaultDisplay(type);
    tableView()->reloadData();
}

int RQAppSettingViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 1;
}

BaseTableViewCell *RQAppSettingViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &)
{
    auto *cell = qobject_cast<RQAppSettingCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQAppSettingCell>()));
    if (!cell)
        cell = BaseTableViewCell::xibView<RQAppSettingCell>();
    cell->headLabel()->setText(QStringLiteral("默认预订页面"));
    cell->descLabel()->setText(m_selectTypeString);
    return cell;
}

double RQAppSettingViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 50;
}

double RQAppSettingViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 35;
}

QWidget *RQAppSettingViewController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    auto *header = new RQSectionView();
    header->resize(width() > 0 ? width() : 375, 35);
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    header->setPalette(palette);
    header->textLabel()->setText(QStringLiteral("商旅预订"));
    return header;
}

void RQAppSettingViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(QString(), 0, sheetTitles());
    sheet->setDelegate(this);
    sheet->show();
}

#include "moc_RQAppSettingViewController.cpp"
