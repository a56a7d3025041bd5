/*
 * Lists a train's seat offers and leads from a pressed one to the order form. bookBtnClick puts
 * the offer to the booking state; a rebook then goes straight to the form, while another booking
 * first asks whether existing trips cross its days. If some do, the user either goes on as before
 * or picks a trip to put the ticket into. These ways all end in pushConfirm. Alerts and requests
 * answer later, so their callbacks hold a guarded pointer to the page and do nothing once it is
 * gone.
 */
#include "RQChooseSeatGradeViewController.h"

#include "RQSectionView.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "MyTripEntityList.h"
#include "RQChooseSeatGradeHead.h"
#include "RQProgressHUB.h"
#include "RQSectionView.h"
#include "RQSeatGradeCell.h"
#include "RQSeatGradeModel.h"
#include "RQTableView.h"
#include "RQTrainConfirmController.h"
#include "TripScreens.h"

#include <QLabel>
#include <QPushButton>

RQChooseSeatGradeViewController::RQChooseSeatGradeViewController(std::shared_ptr<RQTrainData> data, QWidget *parent)
    : BaseTableViewController(parent), m_data(std::move(data))
{
    setObjectName(kScreenName);
    // A null state is replaced by an empty one, so the other methods can use m_data unchecked and
    // test just its entity.
    if (!m_data)
        m_data = std::make_shared<RQTrainData>();
}

void RQChooseSeatGradeViewController::viewDidLoad()
{
    // The offers are there from the start and the base load shows them at once, never again:
    // the line under the last one is asked for before it.
    setNeedCellLastLineOnPlainTableView(true);
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("选择车票"));
    // The way home, asked first.
    setRightBarButtonWithTitle(QString(), QStringLiteral("public_home_btu_normal"));
    m_head = new RQChooseSeatGradeHead();
    // The head needs a width before setTrain, which places the labels from it; 375 serves while
    // the page has none yet.
    m_head->resize(width() > 0 ? width() : 375, m_head->height());
    m_head->setTrain(m_data->entity.value_or(TrainEntity()));
    tableView()->setTableHeaderView(m_head);
}

QList<RQTrainInfo> RQChooseSeatGradeViewController::offers() const
{
    // Without an entity the list is empty, so the table has no rows and no offer can be pressed.
    return m_data->entity ? m_data->entity->train : QList<RQTrainInfo>();
}

void RQChooseSeatGradeViewController::pressRightBarButton(QObject *)
{
    QPointer<RQChooseSeatGradeViewController> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("确定要直接退回首页"), QStringLiteral("取消"), QStringLiteral("确定"), [self](AlertAction *) {
            if (self && self->navigationController())
                self->navigationController()->popToRootViewControllerAnimated(true);
        });
    alert->setObjectName(QStringLiteral("goHomeQuestion"));
    alert->show();
}

int RQChooseSeatGradeViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(offers().size());
}

double RQChooseSeatGradeViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 50;
}

double RQChooseSeatGradeViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 40;
}

QWidget *RQChooseSeatGradeViewController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    auto *header = new RQSectionView();
    header->setObjectName(QStringLiteral("seatSectionHeader"));
    header->textLabel()->setText(QStringLiteral("列车坐席列表"));
    return header;
}

BaseTableViewCell *RQChooseSeatGradeViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = new RQSeatGradeCell();
    cell->setObjectName(QStringLiteral("seatGradeRow%1").arg(indexPath.row));
    const QList<RQTrainInfo> list = offers();
    if (indexPath.row < list.size())
        cell->setTrainSeatInfo(list.at(indexPath.row));
    const int row = indexPath.row;
    QPointer<RQChooseSeatGradeViewController> self(this);
    // The button carries its row number, not the offer; bookBtnClick looks the offer up again when
    // it is pressed.
    connect(cell->bookBtn(), &QPushButton::clicked, this, [self, row] {
        if (self)
            self->bookBtnClick(row);
    });
    return cell;
}

void RQChooseSeatGradeViewController::bookBtnClick(int row)
{
    const QList<RQTrainInfo> list = offers();
    // The list is read afresh at the press, so a row that no longer exists is dropped here.
    if (row < 0 || row >= list.size())
        return;
    // Whether the offer can be booked is worked out again from its data instead of being read from
    // the cell.
    const RQSeatGradeModel::Row shown = RQSeatGradeModel::rowWithTrainSeatInfo(list.at(row));
    if (!shown.bookable)
        return;
    // A returned text is the refusal: it is shown and the user stays on the list. The later steps
    // read m_data, so this call has to come before them.
    if (const auto refused = RQSeatGradeModel::bookOffer(*m_data, list.at(row))) {
        RQProgressHUB::showWithText(*refused);
        return;
    }
    // A rebook skips the question about crossing trips and takes its state to the form as it is.
    if (m_data->isRebook()) {
        pushConfirm(*m_data);
        return;
    }
    tripTimeBudget();
}

void RQChooseSeatGradeViewController::tripTimeBudget()
{
    if (!m_data->entity)
        return;
    RQProgressHUB::showLoadingWithText(QStringLiteral("加载中..."));
    // The same days are worked out again in chooseTripWithPushController, so the chooser is asked
    // for the span that was checked here.
    const auto [begin, end] = RQSeatGradeModel::overlapDays(*m_data->entity);
    QPointer<RQChooseSeatGradeViewController> self(this);
    MyTripEntityList::requestCheckTripIfExistCrossWithBeginDate(
        begin, end, true, this, [self](bool success, const MyTripEntityList &list, const RQError &error) {
            if (!self)
                return;
            // A successful answer also ends here if the page is no longer the visible one, so that
            // no alert or form appears over another screen. Either way the loading text must go:
            // an error text replaces it, and an empty one closes it.
            if (!success || !self->isVisibleViewController()) {
                if (error.domain().isEmpty())
                    RQProgressHUB::dismiss();
                else
                    RQProgressHUB::showWithText(error.domain());
                return;
            }
            RQProgressHUB::dismiss();
            // No crossing trip leaves nothing to ask, and the booking goes on with its own state.
            if (list.dataList.isEmpty()) {
                self->pushConfirm(*self->m_data);
                return;
            }
            AlertViewController *alert = AlertViewController::alertWithTitle(
                QStringLiteral("提示"), QStringLiteral("放入已存在的行程规划单"), QStringLiteral("否"),
                [self](AlertAction *) {
                    if (self)
                        self->pushConfirm(*self->m_data);
                },
                QStringLiteral("是"),
                [self](AlertAction *) {
                    if (self)
                        self->chooseTripWithPushController();
                });
            alert->setObjectName(QStringLiteral("overlapTripAlert"));
            alert->show();
        });
}

void RQChooseSeatGradeViewController::chooseTripWithPushController()
{
    if (!navigationController() || !m_data->entity)
        return;
    MyTripEntityParam param;
    const auto [begin, end] = RQSeatGradeModel::overlapDays(*m_data->entity);
    param.beginDate = begin;
    param.endDate = end;
    param.needLocalData = true;
    QPointer<RQChooseSeatGradeViewController> self(this);
    // The chooser hands back its own screen along with the choice, which lets pushConfirm take it
    // off the stack. An empty choice changes nothing.
    TripScreens::pushTripPlanChooser(navigationController(), 2, param, m_data->itineraryEntity(),
                                     [self](TripPlanListViewController *screen, const QList<MyTripEntity> &chosen) {
        if (!self || chosen.isEmpty())
            return;
        // The chosen trip and create type 1 are set on a copy. m_data keeps its own, so a user who
        // comes back to the seats and answers differently does not start from the earlier choice.
        RQTrainData copy = *self->m_data;
        copy.setItineraryEntity(chosen.first().itineraryEntity);
        copy.updateTrainCreateType(1);
        self->pushConfirm(copy, screen);
    });
}

void RQChooseSeatGradeViewController::pushConfirm(const RQTrainData &state, BaseViewController *replacing)
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // The form is made without a parent, so it is created only after the navigation controller is
    // known to exist; an earlier return would leave it without an owner.
    auto *confirm = new RQTrainConfirmController(state);
    if (!replacing) {
        navigation->pushViewController(confirm, true);
        return;
    }
    // The chooser leaves the stack: back from the order form returns to the seats.
    QList<BaseViewController *> stack = navigation->viewControllers();
    // A stack of search, seats, chooser becomes search, seats, form. It is edited as a list and
    // set once, so the seats are not shown in between as they would be with a pop and a push.
    stack.removeAll(replacing);
    stack.append(confirm);
    navigation->setViewControllers(stack, true);
}

#include "moc_RQChooseSeatGradeViewController.cpp"
