/*
 * Shows a hotel booking as a form and leads it on to the confirmation screen. Everything works on
 * m_push, a copy of the state given to the constructor, so editing guests here leaves the caller's
 * object alone. Heights, cells and taps all ask cellTypeWithIndexPath what a row is, and a changed
 * guest list is shown by reloading the table. Booking takes a further copy that travels by value
 * through the trip check, the alert and the trip chooser, so edits made while those are pending do
 * not alter the booking under way.
 */
#include "HotelFillOrdersViewController.h"

#include "AlertLabelView.h"
#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "HotelConfirmOrderController.h"
#include "MyTripEntityList.h"
#include "MyTripEntityParam.h"
#include "RQBillHeadButtonCell.h"
#include "RQChooseContactViewController.h"
#include "RQColor.h"
#include "RQComfirmPriceBottomView.h"
#include "RQFont.h"
#include "RQPassengerCell.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TripScreens.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

HotelFillOrdersViewController::HotelFillOrdersViewController(const HotelPushInformation &push, QWidget *parent)
    : BaseTableViewController(parent), m_push(push)
{
    setObjectName(kScreenName);
    // Built from the state just copied into m_push; the result replaces any fill-order data the
    // push carried in.
    m_push.fillOrdersInfo = RQHotelFillOrdersInfo::fillOrdersInfoAtSingleHotel(m_push);
}

void HotelFillOrdersViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("订单填写"));
    m_bar = new RQComfirmPriceBottomView(this);
    m_bar->setPrice(m_push.fillOrdersInfo.price.toDouble());
    m_bar->button()->setTitle(QStringLiteral("预订"));
    QPointer<HotelFillOrdersViewController> self(this);
    connect(m_bar->button(), &QAbstractButton::clicked, this, [self] {
        if (self)
            self->pressBookingButton();
    });
    setBottomView(m_bar);
}

// Each placeholder is filled in its own piece before the pieces are joined, so a percent sign in
// the room type name is left alone. An empty bed type or rate plan shows as "无": "高级大床房" with no
// bed type and the plan "含早" gives "高级大床房  |  无  |  含早". The room type name itself has no such
// fallback.
QString HotelFillOrdersViewController::breakfastText() const
{
    const RoomPrices &prices = m_push.fillOrdersInfo.roomPrices;
    return prices.roomtypename + QStringLiteral("  |  %1").arg(prices.bedtype.isEmpty() ? QStringLiteral("无") : prices.bedtype)
           + QStringLiteral("  |  %1").arg(prices.rateplanname.isEmpty() ? QStringLiteral("无") : prices.rateplanname);
}

// Counts from check-in to check-out, so a stay from June 1 to June 3 reads "2天".
QString HotelFillOrdersViewController::dayText() const
{
    return QStringLiteral("%1天").arg(m_push.checkOutDate.daysSinceDate(m_push.checkInDate));
}

// The row counts in tableViewNumberOfRowsInSection must agree with this mapping. In section 2 the
// guests come first and the row after the last one adds a guest: with two guests, rows 0 and 1 are
// guests and row 2 is the add row. With no guests, row 0 is already the add row.
int HotelFillOrdersViewController::cellTypeWithIndexPath(const RQIndexPath &indexPath) const
{
    switch (indexPath.section) {
    case 0:
        return SummaryRow;
    case 1:
        return indexPath.row == 0 ? RoomCountRow : NoKind;
    case 2:
        return indexPath.row < m_push.fillOrdersInfo.guestinfoarray.size() ? GuestRow : AddGuestRow;
    default:
        return NoKind;
    }
}

int HotelFillOrdersViewController::numberOfSectionsInTableView(RQTableView *)
{
    // Sections 3 and 4 fall to the default branch of the row count and hold no rows.
    return 5;
}

int HotelFillOrdersViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    switch (section) {
    case 0:
        return 1;
    case 1:
        // The second row is the NoKind one, which gets height 0.
        return 2;
    case 2:
        return int(m_push.fillOrdersInfo.guestinfoarray.size()) + 1;
    default:
        return 0;
    }
}

double HotelFillOrdersViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (cellTypeWithIndexPath(indexPath)) {
    case SummaryRow:
        return 200;
    case NoKind:
        return 0;
    default:
        return 44;
    }
}

// Builds a new cell on each call, reading the hotel, dates and room from m_push at that moment.
// The labels and the button are children of the cell and are destroyed with it.
BaseTableViewCell *HotelFillOrdersViewController::summaryCell()
{
    auto *cell = new BaseTableViewCell();
    cell->setObjectName(QStringLiteral("hotelFillOrdersValueCell"));
    cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(15, 12, 15, 12);
    column->setSpacing(8);
    const auto addLabel = [cell, column](const QString &name, const QString &text, int size, const QColor &colour) {
        auto *label = new QLabel(text, cell);
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setFont(RQFont::systemFontOfSize(size));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
        column->addWidget(label);
        return label;
    };
    addLabel(QStringLiteral("hotelNameLabel"), m_push.singleHotelInfo.hotelname, 17, RQColor::importantBlackColor());
    addLabel(QStringLiteral("checkInDateLabel"), QStringLiteral("入住  ") + m_push.checkInDate.dateString(), 14, RQColor::ordinaryDeepColor());
    addLabel(QStringLiteral("checkOutDateLabel"), QStringLiteral("离店  ") + m_push.checkOutDate.dateString(), 14, RQColor::ordinaryDeepColor());
    addLabel(QStringLiteral("dayLabel"), dayText(), 14, RQColor::importantOrangeColor());
    addLabel(QStringLiteral("breakfastLabel"), breakfastText(), 14, RQColor::ordinaryMiddlingColor());
    auto *policy = new QPushButton(QStringLiteral("取消政策"), cell);
    policy->setObjectName(QStringLiteral("cancelPolicyButton"));
    policy->setFlat(true);
    policy->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; text-align: left; }").arg(RQColor::importantBlueColor().name()));
    // The policy text is fixed, so the handler captures nothing from the screen or the cell.
    connect(policy, &QPushButton::clicked, this, [] {
        AlertLabelView::showWithTitle(QStringLiteral("取消政策"), QStringLiteral("订单确定后不可取消，该订单不可变更。如未入住扣除全额房费\n\n\n"));
    });
    column->addWidget(policy);
    // Takes up what is left of the 200-high row, keeping the labels packed at the top instead of
    // spread out.
    column->addStretch();
    return cell;
}

BaseTableViewCell *HotelFillOrdersViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (cellTypeWithIndexPath(indexPath)) {
    case SummaryRow:
        return summaryCell();
    case RoomCountRow: {
        auto *cell = new BaseTableViewCell();
        cell->setObjectName(QStringLiteral("hotelRoomCountCell"));
        cell->textLabel()->setText(QStringLiteral("房间数"));
        cell->detailTextLabel()->setText(QStringLiteral("1间"));
        // The row under it has no height: the gap to the guests is the one line below this row.
        cell->setHidesSeparator(true);
        return cell;
    }
    case GuestRow: {
        const int row = indexPath.row;
        // The swipe row takes its height from the list.
        tableView()->setRowHeight(44);
        RQPassengerCell *cell = RQPassengerCell::xibWithContainingTableView(tableView(), kGuestCellIdentifier, true);
        cell->setObjectName(QStringLiteral("hotelGuestCell%1").arg(row));
        // The swipe handler finds the guest through this tag. It must equal the guest's index in
        // guestinfoarray, because an unset property would read as 0 and point at the first guest.
        cell->setProperty("tag", row);
        cell->setDelegate(this);
        // Only the first guest row carries the caption; the rows below leave it blank, so the
        // guests read as one group.
        cell->leftLabel()->setText(row == 0 ? QStringLiteral("入住人员") : QString());
        cell->rightLabel()->setText(m_push.fillOrdersInfo.guestinfoarray.at(row).passengerName());
        return cell;
    }
    case AddGuestRow: {
        auto *cell = new RQBillHeadButtonCell();
        cell->setObjectName(QStringLiteral("hotelAddGuestCell"));
        cell->setButtonTitle(QStringLiteral("添加入住人"));
        cell->setButtonTitleColor(RQColor::importantBlueColor());
        cell->leftButton()->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0; text-align: left; }")
                                              .arg(RQColor::importantBlueColor().name()));
        cell->setLeftButtonWidth(200);
        // Its title starts where the guests' caption "入住人员" does.
        cell->setLeftButtonLeading(RQPassengerCell::kLeftLabelX);
        // The add button alone: a tap on it is a tap on the row.
        cell->setLeftButtonHidden(false, true);
        // The block is held by the cell, so it checks that the screen still exists before using
        // it.
        QPointer<HotelFillOrdersViewController> self(this);
        cell->setButtonBlock([self](RQBillHeadButtonCell *, qint64) {
            if (self)
                self->openGuestChooser();
        });
        return cell;
    }
    default:
        return new BaseTableViewCell();
    }
}

void HotelFillOrdersViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (cellTypeWithIndexPath(indexPath) == AddGuestRow)
        openGuestChooser();
}

// The button index is ignored: whichever right-hand button is pressed removes the guest. A null
// cell becomes row -1, which removeGuestAtRow rejects.
void HotelFillOrdersViewController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64)
{
    removeGuestAtRow(cell ? cell->property("tag").toInt() : -1);
}

// Replaces the whole guest list instead of adding to it, so an empty list clears the guests. At
// most kMaxGuests are kept: given four, the first three stay and the fourth is dropped.
void HotelFillOrdersViewController::setGuests(const QList<PassengerEntity> &guests)
{
    m_push.fillOrdersInfo.guestinfoarray = guests.mid(0, kMaxGuests);
    m_push.fillOrdersInfo.guestinfoarrayChange();
    // The list can be set before the table exists; the rows are then read from m_push once it is
    // built.
    if (tableView())
        tableView()->reloadData();
}

// A row outside the list is ignored. The reload after a removal also renews the tags: when guest 0
// of three goes, the former guests 1 and 2 get tags 0 and 1, which the next swipe relies on.
void HotelFillOrdersViewController::removeGuestAtRow(int row)
{
    if (row < 0 || row >= m_push.fillOrdersInfo.guestinfoarray.size())
        return;
    m_push.fillOrdersInfo.guestinfoarray.removeAt(row);
    if (tableView())
        tableView()->reloadData();
}

// Hands the present guests to the chooser as variant maps and takes the complete new selection
// back in the same form. It does nothing when the screen is not inside a navigation controller.
void HotelFillOrdersViewController::openGuestChooser()
{
    if (!navigationController())
        return;
    QVariantList chosen;
    for (const PassengerEntity &guest : m_push.fillOrdersInfo.guestinfoarray)
        chosen.append(guest.jsonDictionary().toVariantMap());
    QPointer<HotelFillOrdersViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQChooseContactViewController::kScreenName,
                                 {{QStringLiteral("passengers"), chosen},
                                  {QStringLiteral("maxSelectedCount"), kMaxGuests},
                                  {QStringLiteral("chooseType"), 2}},
                                 [self](const QVariant &result) {
                                     if (!self)
                                         return;
                                     QList<PassengerEntity> guests;
                                     for (const QVariant &row : result.toList()) {
                                         // An entry that cannot be turned into a passenger is
                                         // skipped, and the others are still taken over.
                                         if (auto person = BaseEntity::dataWithJsonDictonary<PassengerEntity>(row.toMap()))
                                             guests.append(*person);
                                     }
                                     self->setGuests(guests);
                                 });
}

// Checks for at least one guest, then chooses the way on by m_push.type: 1 and 2 go straight to
// the confirmation, 0 first looks for trips overlapping the stay. For other values nothing is
// opened.
void HotelFillOrdersViewController::pressBookingButton()
{
    resignViewFirstResponder();
    if (m_push.fillOrdersInfo.guestinfoarray.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请至少添加一位入住人"));
        return;
    }
    // Must run before the copy below, so that the booked state includes what this writes into
    // m_push.
    m_push.giveValueToModel();
    const HotelPushInformation booked = m_push;
    if (m_push.type == 1 || m_push.type == 2) {
        if (navigationController())
            navigationController()->pushViewController(new HotelConfirmOrderController(booked), true);
    } else if (m_push.type == 0) {
        checkCrossChoosePush(booked);
    }
}

// Looks up trips for the dates of the stay and goes to the confirmation directly when there are
// none. Otherwise an alert asks whether to put the booking into an existing trip: "否" continues
// just as if none had been found, "是" opens the trip chooser.
void HotelFillOrdersViewController::checkCrossChoosePush(const HotelPushInformation &booked)
{
    RQProgressHUB::showLoadingWithText(QStringLiteral("加载中..."));
    QPointer<HotelFillOrdersViewController> self(this);
    MyTripEntityList::requestCheckTripIfExistCrossWithBeginDate(
        booked.checkInDate.dateString(), booked.checkOutDate.dateString(), true, this,
        [self, booked](bool success, const MyTripEntityList &list, const RQError &error) {
            // Comes before the checks on the screen, so the request is ended in the progress
            // display even if the user has moved on. A failed request stops here and the booking
            // goes no further.
            if (!RQProgressHUB::endRequest(success, error))
                return;
            // The answer arrives later. If the user has left this screen meanwhile, nothing is
            // pushed on top of the one now showing.
            if (!self || !self->isVisibleViewController() || !self->navigationController())
                return;
            if (list.dataList.isEmpty()) {
                self->navigationController()->pushViewController(new HotelConfirmOrderController(booked), true);
                return;
            }
            QList<AlertAction *> actions;
            // The alert waits for the user, so each action checks the screen again instead of
            // relying on the check made above.
            actions << AlertAction::actionWithTitle(QStringLiteral("否"), AlertAction::StyleGray, [self, booked](AlertAction *) {
                if (self && self->navigationController())
                    self->navigationController()->pushViewController(new HotelConfirmOrderController(booked), true);
            });
            actions << AlertAction::actionWithTitle(QStringLiteral("是"), AlertAction::StylePlain, [self, booked](AlertAction *) {
                if (self)
                    self->chooseTripWithPushController(booked);
            });
            AlertViewController *alert = AlertViewController::alertWithTitle(QStringLiteral("提示"), QStringLiteral("放入已存在的行程规划单"), actions);
            alert->setObjectName(QStringLiteral("hotelExistingTripAlert"));
            alert->show();
        });
}

// Lets the user pick a trip for the stay's dates and opens the confirmation with that trip's plan.
// Choosing nothing leaves the navigation stack as it is.
void HotelFillOrdersViewController::chooseTripWithPushController(const HotelPushInformation &booked)
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    MyTripEntityParam param;
    param.beginDate = booked.checkInDate.dateString();
    param.endDate = booked.checkOutDate.dateString();
    // The booking's plan becomes a new local one, handed to the chooser as the current plan
    // (which it shows only for a plan on the server).
    ItineraryEntity fresh;
    fresh.isLocalData = true;
    HotelPushInformation state = booked;
    state.setItineraryEntity(fresh);
    // The callback needs only the navigation controller, so it watches that and not this screen.
    QPointer<BaseNavigationController> nav(navigation);
    TripScreens::pushTripPlanChooser(navigation, 2, param, fresh,
                                     [nav, state](TripPlanListViewController *screen, const QList<MyTripEntity> &chosen) {
        if (chosen.isEmpty() || !nav)
            return;
        // The captured state is const inside the lambda, so the type and the chosen plan are set
        // on a copy. Only the first chosen trip is used.
        HotelPushInformation copy = state;
        copy.type = 2;
        copy.setItineraryEntity(chosen.first().itineraryEntity);
        // Swaps the chooser for the confirmation in a single step: a stack of form, chooser
        // becomes form, confirmation, and going back leads to the form and not to the chooser.
        QList<BaseViewController *> screens = nav->viewControllers();
        screens.removeAll(screen);
        screens.append(new HotelConfirmOrderController(copy));
        nav->setViewControllers(screens, true);
    });
}

#include "moc_HotelFillOrdersViewController.cpp"
