/*
 * Shows a bill as a sectioned table that can be filled in, saved, submitted, approved and given
 * photos. Replies go into m_dataEntity, updateDataArray turns them into sections, and the row
 * methods read those sections back. Edits write into row and field objects shared with the entity,
 * then the table is reloaded or, while typing, just its visible texts. Sending runs one way: photo
 * prompt, checks, a request with m_requestRunning set, sendDidEnd, submitImages, then leaving the
 * screen and posting the change notice. Replies hold the screen through a QPointer, because they
 * can arrive after it is gone.
 */
#include "RQBillReimbursementViewController.h"

#include "AlertViewController.h"
#include "RQBillLeavePrompt.h"
#include "RQBillScreenRoute.h"
#include "RQAlertView.h"
#include "RQSearchBillFiledsCustomActionApp.h"
#include "AttachController.h"
#include "AttachUploadInformation.h"
#include "AttachUploadNotification.h"
#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "BillFlowApp.h"
#include "PhotoSourcePicker.h"
#include "PjPhotoBrowser.h"
#include "QrnActionSheet.h"
#include "QrnSelectDatePicker.h"
#include "RQAssociateReceipt.h"
#include "RQAttachmentRequest.h"
#include "RQHUDPrompt.h"
#include "RQImageTransform.h"
#include "RQBillAmountCell.h"
#include "RQBillAreaCell.h"
#include "RQBillAreaSectionView.h"
#include "RQBillEntityPrompts.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailLabelCell.h"
#include "RQBillTailTextViewCell.h"
#include "TripPlanFooterView.h"
#include "RQCheckIsReimbursement.h"
#include "RQColor.h"
#include "RQContractEntity.h"
#include "RQDate.h"
#include "RQDepartmentViewController.h"
#include "RQLookupScreens.h"
#include "RQNetworkKind.h"
#include "RQNotificationCenter.h"
#include "RQOtherAttachmentCell.h"
#include "RQProgressHUB.h"
#include "RQQueryBillTypeApp.h"
#include "RQReceiptCellHeight.h"
#include "RQReceiptCollectionViewCell.h"
#include "RQRelationContractController.h"
#include "RQRelationEntryController.h"
#include "RQRelationPayPlanController.h"
#include "RQRelationPayPlanEntity.h"
#include "RQScreenRegistry.h"
#include "RQSearchFieldDataViewController.h"
#include "RQSearchOtherViewController.h"
#include "RQSearchPayerViewController.h"
#include "RQSearchFieldOther.h"
#include "SegmentViewController.h"
#include "UploadImageResponseData.h"
#include "UploadImagesPhotoSource.h"
#include "UploadManager.h"

#include <QPlainTextEdit>
#include <QTimer>

namespace {

// One scale for the whole process, returned by reference so that setDelayScale can write it and
// billScreenDelay can read it. Being a function-local static, it is set to 1.0 at the first call.
double &billScreenDelayScale()
{
    static double scale = 1.0;
    return scale;
}

// The product is cut to whole milliseconds: 100 at scale 0.5 gives 50. At scale 0 the result is 0,
// and a single-shot timer then fires on the next pass of the event loop, still not inside the
// caller.
int billScreenDelay(int milliseconds)
{
    return int(milliseconds * billScreenDelayScale());
}

const QString kWaitingText = QStringLiteral("请稍等...");

// Lookup kinds by column key; any other key is the generic value list.
enum LookupKind { LookupOther = 0, LookupBills = 1, LookupPayer = 2, LookupNone = 4, LookupContract = 6, LookupPayPlan = 7 };

// Compares the exact column key. LookupNone makes pushSearchViewControllerWithAreaData end in its
// default case, so a tap on such a field opens no picker. A new column with a picker of its own
// has to be added here, or it falls through to the generic value list.
LookupKind lookupKindOfColumn(const QString &column)
{
    if (column == QLatin1String("detail_dzno") || column == QLatin1String("rever_advanceBillNo")
        || column == QLatin1String("main_requestBillNo"))
        return LookupBills;
    if (column == QLatin1String("payment_getName"))
        return LookupPayer;
    if (column == QLatin1String("payment_payCompany") || column == QLatin1String("repay_paySide"))
        return LookupNone;
    if (column == QLatin1String("detail_contract"))
        return LookupContract;
    if (column == QLatin1String("payment_planecode"))
        return LookupPayPlan;
    return LookupOther;
}

QVariantMap mapOfJson(const QJsonObject &object)
{
    return object.toVariantMap();
}

} // namespace

RQBillReimbursementViewController::RQBillReimbursementViewController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("billReimbursementView"));
    // Stands until a factory method or a loaded form puts the bill's own name there.
    setTitle(QStringLiteral("报销单"));
    setAutoScrollToTextViewWhenInput(true);
}

// The data type stays at the entity's default here, while the other two factories set theirs. Type
// 1 gives the title 申请单 and another number gives 报销单. The screen is made without a parent, so the
// caller takes it over.
RQBillReimbursementViewController *RQBillReimbursementViewController::initWithBillType(quint32 billClassifyType)
{
    auto *screen = new RQBillReimbursementViewController();
    screen->m_dataEntity.billClassifyType = billClassifyType;
    screen->setTitle(billClassifyType == 1 ? QStringLiteral("申请单") : QStringLiteral("报销单"));
    return screen;
}

// DataTypeList has to be set before the view loads: viewDidLoad adds the change observers for that
// type, and reloadBillData then fetches the form by id and number. The title is the caller's name
// for the bill until the loaded form brings a non-empty one.
RQBillReimbursementViewController *RQBillReimbursementViewController::initWithInvoiceEntity(const QString &billId, const QString &billNo,
                                                                                          const QString &billName)
{
    auto *screen = new RQBillReimbursementViewController();
    screen->m_dataEntity.dataType = RQBillEntity::DataTypeList;
    screen->m_dataEntity.billId = billId;
    screen->m_dataEntity.billNo = billNo;
    screen->m_entryBillName = billName;
    screen->setTitle(billName);
    return screen;
}

// The trip type takes the default branch of reloadBillData, where the form is searched with the
// trip's bill number. It also makes popViewControlerAndPostNotification send a second notice, for
// the trip's own number.
RQBillReimbursementViewController *RQBillReimbursementViewController::initWithTripData(const RQCheckIsReimbursementInfo &tripData)
{
    auto *screen = new RQBillReimbursementViewController();
    screen->m_dataEntity.dataType = RQBillEntity::DataTypeTripPlan;
    screen->m_dataEntity.setTripData(tripData);
    return screen;
}

bool RQBillReimbursementViewController::showsListedBill(const QString &billNo, const QString &billId) const
{
    // Both must match, so two entries with the same number and different ids count as different
    // bills.
    return m_dataEntity.billNo == billNo && m_dataEntity.billId == billId;
}

// The arguments have a fixed precedence: a non-empty billNumber opens a listed bill even if
// tripData is given too, tripData comes next, and billType is read last, with 2 when absent. Trip
// data that cannot be turned into a map becomes an empty object, and if that cannot be parsed a
// default trip info is used, so a screen is returned in each case.
BaseViewController *RQBillReimbursementViewController::makeWithArguments(const QVariantMap &arguments)
{
    RQBillReimbursementViewController *screen = nullptr;
    const QString billNo = arguments.value(QStringLiteral("billNumber")).toString();
    const QVariant trip = arguments.value(QStringLiteral("tripData"));
    if (!billNo.isEmpty()) {
        screen = initWithInvoiceEntity(arguments.value(QStringLiteral("billId")).toString(), billNo,
                                       arguments.value(QStringLiteral("billName")).toString());
    } else if (trip.isValid()) {
        const QJsonObject object = trip.canConvert<QVariantMap>() ? QJsonObject::fromVariantMap(trip.toMap()) : QJsonObject();
        screen = initWithTripData(BaseEntity::dataWithJsonDictonary<RQCheckIsReimbursementInfo>(object).value_or(RQCheckIsReimbursementInfo()));
    } else {
        screen = initWithBillType(arguments.value(QStringLiteral("billType"), 2).toUInt());
    }
    // Must be set before the form arrives, since applyListedForm reads m_mode to decide whether
    // the form can be edited; 0 stands in when the caller gives none.
    screen->setMode(arguments.value(QStringLiteral("mode"), 0).toULongLong());
    return screen;
}

void RQBillReimbursementViewController::setDelayScale(double scale)
{
    // A negative scale is taken as 0, so -1 removes the waits instead of giving timers a negative
    // interval. The value counts for timers started later, in each screen of this class.
    billScreenDelayScale() = scale < 0 ? 0 : scale;
}

// ---- load ----------------------------------------------------------------------------------

void RQBillReimbursementViewController::viewDidLoad()
{
    // Lets makeCell take area cells back from the table's pool instead of building their lines
    // anew.
    tableView()->setReusesRows(true);
    BaseTableViewController::viewDidLoad();
    setHidesPlainTableViewLines(true);
    // The action bar stands above the keyboard's bar while a field is typed, so one tap acts.
    setBackgroundViewCoverBottomView(false);
    setRightBarButtonWithTitle(QStringLiteral("保存  "), QString());
    setLeftBarButtonHidden(false, true);
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    QPointer<RQBillReimbursementViewController> self(this);
    if (m_dataEntity.dataType == RQBillEntity::DataTypeList) {
        // The attachment notice starts submitImages, which uploads the waiting photos or, with
        // none waiting, closes the screen. Notices for another bill number are dropped by
        // isEqualBillNo.
        RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationAttachmentChanged), [self](const RQNotification &note) {
            if (self && self->m_dataEntity.isEqualBillNo(note.object.toString()))
                self->submitImages();
        });
        RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationTripPlanChanged), [self](const RQNotification &note) {
            if (!self || !self->m_dataEntity.isEqualBillNo(note.object.toString()))
                return;
            // This screen posts the same notice itself after popping in
            // popViewControlerAndPostNotification. The stack test keeps a screen that has already
            // left from loading its form again.
            BaseNavigationController *navigation = self->navigationController();
            if (navigation && navigation->viewControllers().contains(self.data()))
                self->reloadBillData();
        });
    }
    // Only this bill's own photos count: another bill screen's upload reports to its own.
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kAttachUploadComeleteNotification), [self](const RQNotification &note) {
        // submitImages sets m_awaitingUpload and uploadCompelete clears it once the count is full,
        // so a reply outside such a run cannot change the counts or close the screen.
        // hasUploadManager comes before the folder name is read from the manager below.
        if (!self || !self->m_awaitingUpload || !self->m_dataEntity.hasUploadManager())
            return;
        const QVariantMap info = note.object.toMap();
        if (info.value(QStringLiteral("folderName")).toString() != self->m_dataEntity.uploadManager()->folderName())
            return;
        self->uploadCompelete(info);
    });
    setReloadCallBack([self] {
        if (self)
            self->reloadBillData();
    });
    // A form handed over before the screen loaded is shown as it is.
    if (m_handedForm && m_dataEntity.billFormEntity) {
        // This is the half that applyListedForm leaves out when it runs before the view exists: it
        // stores the form, sets m_handedForm and returns. Returning here as well avoids a fetch
        // that would replace the form handed over.
        updateDataArray();
        updateRightBarButton();
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
        return;
    }
    reloadBillData();
}

// The data type picks the first request. A new bill asks about delegates and then goes on to the
// bill types, a listed bill fetches its form by id and number, and the rest search for a form. The
// loading view set here is taken down by the last reply of the chosen route.
void RQBillReimbursementViewController::reloadBillData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQBillReimbursementViewController> self(this);
    switch (m_dataEntity.dataType) {
    case RQBillEntity::DataTypeNew:
        // The reply just records the flag. requestReceiptType follows whichever way it went, and
        // both of its routes hide the loading view.
        RQQueryDelegatePerson::requestCheckExistDelegeteWithQueryType(1, this, [self](bool exists, const RQError &) {
            if (!self)
                return;
            self->m_dataEntity.isExitDelegatePerson = exists;
            self->requestReceiptType();
        });
        break;
    case RQBillEntity::DataTypeList:
        RQSearchBillFiledsCustomActionApp::requestLookOverReceiptWithBillId(
            m_dataEntity.billId, m_dataEntity.billNo, QString(), false, this,
            [self](bool success, const std::optional<RQBillFormEntity> &form, const RQError &error) {
                if (!self)
                    return;
                if (success && form) {
                    self->applyListedForm(*form);
                } else {
                    // The form and sections from before stay in the entity, since applyListedForm
                    // is the step that replaces them.
                    RQProgressHUB::showWithText(error.domain());
                }
                // Runs for success and failure alike, so a pull to refresh ends in both cases.
                self->endRefreshing();
                self->setTableViewBackgroundViewWithLoadingState(form ? RQWarningView::Hidden : RQWarningView::NoData);
            });
        break;
    default:
        // Passing true keeps the blocking HUD away, because the loading view is already up.
        requestSearchBillFiledsWithBillId(m_dataEntity.billId, true);
        break;
    }
}

// Takes a finished form, from the listed fetch or from a caller, and makes the entity a listed
// bill around it. Before the view is loaded it stops after filling the entity, and viewDidLoad
// shows the form later. A caller may therefore hand a form over before or after showing the
// screen.
void RQBillReimbursementViewController::applyListedForm(const RQBillFormEntity &form)
{
    RQBillFormEntity loaded = form;
    // Mode 1 gives edit false; another mode, such as the default 0, gives true. This is done on
    // the copy before the entity takes it, since the entity's answers about saving and changing
    // follow from the form it holds.
    loaded.edit = m_mode != 1;
    if (!loaded.billName.isEmpty())
        setTitle(loaded.billName);
    // The id and number in use are kept aside and put back after setBillFormEntity, so the ones
    // the screen was opened with win over what taking in the form may leave there. They are back
    // in place before analysisDataImages runs.
    const QString billId = m_dataEntity.billId;
    const QString billNo = m_dataEntity.billNo;
    m_dataEntity.dataType = RQBillEntity::DataTypeList;
    m_dataEntity.setBillFormEntity(loaded);
    m_dataEntity.isDraft = loaded.isDraft();
    m_dataEntity.billId = billId;
    m_dataEntity.billNo = billNo;
    m_dataEntity.analysisDataImages();
    m_handedForm = true;
    if (!isViewLoaded())
        return;
    updateDataArray();
    updateRightBarButton();
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
}

// Gets the bill types for the present applicant and rebuilds the sections. It follows the delegate
// check of a new bill and comes again after a change of person or department, so it has to work
// with and without a form loaded.
void RQBillReimbursementViewController::requestReceiptType()
{
    if (!m_dataEntity.isInquireReceiptType()) {
        // The applicant's types are known already: the sections follow them.
        updateDataArray();
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
        return;
    }
    if (m_dataEntity.dataType == RQBillEntity::DataTypeList)
        RQProgressHUB::showNoInteractionsLoadingWithText(kWaitingText);
    QPointer<RQBillReimbursementViewController> self(this);
    RQQueryBillTypeApp::requestQueryBillTypeAppWithBillType(
        m_dataEntity.billClassifyType, this,
        [self](bool success, const std::optional<RQQueryBillTypeInfoList> &list, const RQError &error) {
            if (!self)
                return;
            if (success && list) {
                self->m_dataEntity.delegatePerson.billType = list->dataList;
                // Set together with the list, so the entity knows the types now come from the
                // server's answer.
                self->m_dataEntity.billTypeGiven = true;
                self->updateDataArray();
                RQProgressHUB::dismiss();
            } else {
                // On failure the earlier types stay and the sections are still rebuilt, so the
                // screen is not left empty behind the message.
                RQProgressHUB::showWithText(error.domain());
                self->updateDataArray();
            }
            self->setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
            self->endRefreshing();
        });
}

// Searches the form for a bill type, a trip or a bill to be filled again. With animated false a
// blocking HUD covers the screen during the request; with true the caller already shows progress,
// through the loading view or the pull to refresh. Without trip data an empty trip number is sent.
void RQBillReimbursementViewController::requestSearchBillFiledsWithBillId(const QString &billId, bool animated)
{
    if (!animated)
        RQProgressHUB::showNoInteractionsLoadingWithText(kWaitingText);
    const QString tripNumber = m_dataEntity.tripData ? m_dataEntity.tripData->trip_billnumber : QString();
    QPointer<RQBillReimbursementViewController> self(this);
    RQSearchBillFiledsCustomActionApp::requestLookOverReceiptWithBillId(
        billId, tripNumber, m_dataEntity.delegatePerson.deptId, true, this,
        [self](bool success, const std::optional<RQBillFormEntity> &form, const RQError &error) {
            if (!self)
                return;
            if (success && form) {
                self->setTitle(form->billName);
                self->m_dataEntity.setBillFormEntity(*form);
                self->updateDataArray();
                self->updateRightBarButton();
                RQProgressHUB::dismiss();
            } else {
                RQProgressHUB::showWithText(error.domain());
            }
            // Chosen from the sections and not from the reply: a failed search over existing
            // sections leaves them on view under the error text, while NoData appears if there are
            // none.
            self->setTableViewBackgroundViewWithLoadingState(self->m_dataEntity.dataArray.isEmpty() ? RQWarningView::NoData
                                                                                                  : RQWarningView::Hidden);
            self->endRefreshing();
        });
}

// Call this when the form, the applicant or the types have changed. The sections come first,
// because reloadData asks for counts and heights from them. Changes of a value or of a row go
// through reloadData alone, so that the open and closed sections stay as they are.
void RQBillReimbursementViewController::updateDataArray()
{
    m_dataEntity.upDateSectionDataArray();
    tableFooterView();
    tableView()->reloadData();
}

// Chooses what stands below the rows and returns nothing: no footer without a form, the action bar
// and approval footer for a listed bill, and a submit button for a new or trip bill. It runs at
// each rebuild, so it must cope with a footer already in place.
void RQBillReimbursementViewController::tableFooterView()
{
    if (!m_dataEntity.billFormEntity) {
        tableView()->setTableFooterView(nullptr);
        return;
    }
    if (m_dataEntity.dataType == RQBillEntity::DataTypeList) {
        updateTableFooterViewAndBottomView();
        return;
    }
    setBottomView(nullptr);
    // The button is kept while it is still installed. After clearData the footer was set to null,
    // so this test fails and a new button is made for the next form.
    if (m_submitFooter && tableView()->tableFooterView() == m_submitFooter)
        return;
    QPointer<RQBillReimbursementViewController> self(this);
    setTableFooterViewButtonWithTitle(QStringLiteral("提交"), this, [self] {
        if (self)
            self->pressFooterButtonSubmit();
    }, QString());
    m_submitFooter = tableView()->tableFooterView();
    if (m_submitFooter) {
        m_submitFooter->setObjectName(QStringLiteral("billSubmitFooter"));
        QPalette palette = m_submitFooter->palette();
        palette.setColor(QPalette::Window, RQColor::grayCellBgColor());
        m_submitFooter->setPalette(palette);
    }
}

// Collects what the action bar and the approval footer need. The form is dereferenced without a
// test, so it must be loaded; tableFooterView checks that before coming here. The method also
// changes the entity: a bill number or id in the form's status is written back into m_dataEntity,
// where later requests read it.
TripPlanBottomData RQBillReimbursementViewController::bottomData()
{
    // Starts from the bar's present data if there is a bar, so values it holds that are not set
    // below carry over to the next reload.
    TripPlanBottomData data = m_bottomBar ? m_bottomBar->dataSource() : TripPlanBottomData::dataWithDataType(TripPlanBottomData::Bill);
    const RQBillFormEntity &form = *m_dataEntity.billFormEntity;
    TripPlanBottomData::BillForm bill;
    bill.main_redStatus = form.main_redStatus;
    bill.billredflag = form.billredflag;
    bill.redrushoff = form.redrushoff;
    bill.redbillnumber = form.redbillnumber;
    bill.voucherDate = form.voucherDate;
    bill.isDraft = m_dataEntity.isDraft;
    bill.isReFillReceipt = form.isReFillReceipt();
    bill.billType = form.billType;
    bill.classifyType = m_dataEntity.billClassifyType;
    data.billFormEntity = bill;
    if (const std::optional<RQBillStatus> status = form.billStatus()) {
        // An empty value in the status must not wipe a known one: with number A17 held and an
        // empty one in the status, A17 stays.
        if (!status->billNo.isEmpty())
            m_dataEntity.billNo = status->billNo;
        if (!status->billId.isEmpty())
            m_dataEntity.billId = status->billId;
        data.updateDataWithItineraryEntity(std::nullopt, BillFlowApp(*status));
    }
    // The entity's number is the fallback, so it has to be read after the status may have replaced
    // it.
    if (data.billnumber.isEmpty())
        data.billnumber = m_dataEntity.billNo;
    return data;
}

// Feeds the bar and the approval footer from the same data, so both show one state of the bill.
// The bar is built and wired once and then just given new data, which makes repeated calls from
// updateDataArray harmless to its handlers.
void RQBillReimbursementViewController::updateTableFooterViewAndBottomView()
{
    const TripPlanBottomData data = bottomData();
    QPointer<RQBillReimbursementViewController> self(this);
    if (!m_bottomBar) {
        m_bottomBar = new TripPlanBottomView(this);
        m_bottomBar->setObjectName(QStringLiteral("billActionBar"));
        m_bottomBar->setSubmitBlock([self](bool agree) {
            if (!self)
                return;
            // isAgree is kept on the entity until requestSaveReceiptData reads it, several steps
            // later, to choose between the approval request and an ordinary submit.
            self->m_dataEntity.isAgree = agree;
            self->agreeOrSumbitNotification();
        });
        // Just the red reversal is dealt with here and answered with true; other actions get false
        // back.
        m_bottomBar->setActionHandler([self](TripPlanBottomData::Action action) {
            if (!self || action != TripPlanBottomData::Action::RedReversal)
                return false;
            self->redReversal();
            return true;
        });
    }
    m_bottomBar->setNavigationController(navigationController());
    m_bottomBar->setDataSource(data);
    m_bottomBar->setMode(m_mode);
    // The comment is given again from the entity, which holds what was typed in the approval
    // footer, so a reload does not lose it for the bar.
    m_bottomBar->setApprovalText(m_dataEntity.comment);
    m_bottomBar->layoutBottomView();
    // The height is known after layoutBottomView, so this test must follow it. A bar with height 0
    // is hidden and not installed as the bottom view.
    setBottomView(m_bottomBar->height() > 0 ? m_bottomBar.data() : nullptr);
    m_bottomBar->setVisible(m_bottomBar->height() > 0);

    // A draft, or a form without a status, gets no approval footer; the bar above is updated all
    // the same.
    if (!m_dataEntity.billFormEntity->billStatus() || m_dataEntity.isDraft) {
        tableView()->setTableFooterView(nullptr);
        return;
    }
    // An approval footer already in place is used again. The cast gives null for no footer or for
    // the submit button, and a new one is then made.
    auto *footer = qobject_cast<TripPlanFooterView *>(tableView()->tableFooterView());
    if (!footer) {
        footer = new TripPlanFooterView();
        footer->setObjectName(QStringLiteral("billApprovalFooter"));
        footer->setTextDidChangeBlock([self](const QString &text) {
            if (!self)
                return;
            // Each change goes to the entity and to the bar at once, so a tap on the bar straight
            // after typing uses the present text.
            self->m_dataEntity.comment = text;
            if (self->m_bottomBar)
                self->m_bottomBar->setApprovalText(text);
        });
    }
    footer->setNavigationController(navigationController());
    footer->setDataSource(data);
    footer->setMode(m_mode);
    footer->layoutBottomView();
    tableView()->setTableFooterView(footer);
}

void RQBillReimbursementViewController::redReversal()
{
    QPointer<RQBillReimbursementViewController> self(this);
    // The message is shown for both outcomes. A reload follows just a success, so that the status,
    // the bar and the footer show the reversed bill.
    RQBillEntityPrompts::pressHongchongWithData(m_dataEntity, this, [self](bool success, const QString &message) {
        if (!self)
            return;
        RQProgressHUB::showWithText(message);
        if (success)
            self->reloadBillData();
    });
}

void RQBillReimbursementViewController::updateRightBarButton()
{
    // The arguments say what is hidden: the left button stays visible, and the save button is
    // hidden when canSaveReceipt is false.
    setLeftBarButtonHidden(false, !m_dataEntity.canSaveReceipt());
}

// A listed bill fetches its form again. New and trip bills repeat the form search alone, so
// pulling down does not ask again for the delegate or the bill types.
void RQBillReimbursementViewController::refreshViewBeginRefreshingAction(qint64)
{
    if (m_dataEntity.dataType == RQBillEntity::DataTypeList)
        reloadBillData();
    else
        requestSearchBillFiledsWithBillId(m_dataEntity.billId, true);
}

// ---- list ----------------------------------------------------------------------------------

int RQBillReimbursementViewController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_dataEntity.dataArray.size());
}

int RQBillReimbursementViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    return int(m_dataEntity.numberOfRowsInSection(section));
}

double RQBillReimbursementViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    const RQReceiptSectionData *data = m_dataEntity.sectionDataWithSection(section);
    return data ? data->headerHeight : 0;
}

double RQBillReimbursementViewController::tableViewHeightForFooterInSection(RQTableView *, int section)
{
    const RQReceiptSectionData *data = m_dataEntity.sectionDataWithSection(section);
    return data ? data->footerHeight : 0;
}

QWidget *RQBillReimbursementViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    const RQReceiptSectionData *data = m_dataEntity.sectionDataWithSection(section);
    // A section without a title gets an empty widget, not null; its height still comes from
    // headerHeight.
    if (!data || data->headerTitle.isEmpty())
        return new QWidget();
    auto *header = new RQBillAreaSectionView();
    header->setObjectName(QStringLiteral("sectionHeader_%1").arg(section));
    header->headLabel()->setText(data->headerTitle);
    header->setIsChangeImage(data->isOpen());
    QPointer<RQBillReimbursementViewController> self(this);
    // The section number is captured by value, so the header toggles the section it was built for.
    connect(header->button(), &QPushButton::clicked, this, [self, section] {
        if (self)
            self->reloadAreasUI(section);
    });
    return header;
}

QWidget *RQBillReimbursementViewController::tableViewViewForFooterInSection(RQTableView *, int)
{
    return new QWidget();
}

double RQBillReimbursementViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    return cellHeightWithIndexPath(indexPath);
}

// Must follow the same kinds as makeCell, since the table takes the height from here and the
// content from there; a kind added to one needs its case in the other. A section that does not
// exist has height 0. Amount and attachment rows read billFormEntity without a test, so sections
// of these kinds need a loaded form.
double RQBillReimbursementViewController::cellHeightWithIndexPath(const RQIndexPath &indexPath)
{
    const RQReceiptSectionData *section = m_dataEntity.sectionDataWithSection(indexPath.section);
    if (!section)
        return 0;
    const qint64 cellType = section->cellTypeWithIndexPath(indexPath.row);
    switch (cellType) {
    case RQBillEntity::CellBillTypeGrid:
        // The count of grid lines times the tile height: two lines make the row 2 * kTileHeight
        // high.
        return double(RQBillEntity::numberOfRowWithReceiptTypeCount(m_dataEntity.delegatePerson.billType.size()))
            * RQReceiptCollectionViewCell::kTileHeight;
    case RQBillEntity::CellImages: {
        UploadManager *uploads = m_dataEntity.uploadManager();
        bool failed = false;
        // One failed photo is enough to set the flag, and it stays set for the rest of the loop.
        for (const StoreImage &image : uploads->currentImages())
            failed = failed || image.isFailImage();
        const bool canAdd = m_dataEntity.billFormEntity && m_dataEntity.billFormEntity->enableOperateAttachment;
        return AttachmentCell::heightForAttachmentCellWithTotalImages(int(uploads->currentImages().size()), AttachmentCell::kPerRow,
                                                                      canAdd, failed);
    }
    case RQBillEntity::CellOtherAttachments:
        return RQReceiptCellHeight::otherAttachmentCellHeightWithDataSource(m_dataEntity.billFormEntity->attachmentList);
    case RQBillEntity::CellAmount:
        // The helper takes hidden flags, so both are negated, just as makeCell negates them for
        // the tail label and the tail button.
        return RQReceiptCellHeight::cellHeightWithAmount(m_dataEntity.contentWithCellType(cellType),
                                                         !m_dataEntity.billFormEntity->showOverBudgetFlag(),
                                                         !m_dataEntity.billFormEntity->showBudgetDetailButton());
    case RQBillEntity::CellDetailRow:
    case RQBillEntity::CellOtherRow: {
        const RQBillSingleAreaList rows = m_dataEntity.areaRowsOfSection(indexPath.section);
        // A row index past the end gives height 0, which goes with the null row makeCell hands to
        // the cell in that case.
        return indexPath.row < rows.size() ? RQReceiptCellHeight::cellHeightWithArea(*rows.at(indexPath.row)) : 0;
    }
    default:
        return RQReceiptCellHeight::cellHeightWithTailText(m_dataEntity.contentWithCellType(cellType),
                                                           m_dataEntity.typeWithCellType(cellType));
    }
}

BaseTableViewCell *RQBillReimbursementViewController::tableViewCellForRowAtIndexPath(RQTableView *tableView,
                                                                                   const RQIndexPath &indexPath)
{
    BaseTableViewCell *cell = makeCell(indexPath);
    // Area rows are taken again from the pool; other kinds are made new and their waiting ones freed.
    if (cell && cell->reuseIdentifier() != QLatin1String("RQBillAreaCell"))
        tableView->freeReusableCellsWithIdentifier(cell->reuseIdentifier(), cell);
    return cell;
}

// Builds a cell in two stages. The first switch deals with the kinds that have a cell class of
// their own; what is left is a field of the bill's head, drawn by its display type in the second
// switch. Cells are made without a parent and returned to the table, and an unknown section gives
// an empty cell so the table does not get null.
BaseTableViewCell *RQBillReimbursementViewController::makeCell(const RQIndexPath &indexPath)
{
    const RQReceiptSectionData *section = m_dataEntity.sectionDataWithSection(indexPath.section);
    if (!section)
        return new BaseTableViewCell();
    const qint64 cellType = section->cellTypeWithIndexPath(indexPath.row);
    QPointer<RQBillReimbursementViewController> self(this);
    switch (cellType) {
    case RQBillEntity::CellBillTypeGrid: {
        auto *grid = new RQReceiptCollectionViewCell();
        grid->setObjectName(QStringLiteral("billTypeGrid"));
        grid->setDataArray(m_dataEntity.delegatePerson.billType);
        grid->setSelectBlock([self](RQReceiptCollectionViewCell *, qint64 index) {
            if (self)
                self->receiptCollectionViewCellDidSelectItemAtIndex(index);
        });
        return grid;
    }
    case RQBillEntity::CellImages: {
        auto *cell = new AttachmentCell();
        cell->setObjectName(QStringLiteral("billImagesCell"));
        cell->setAddHandler([self] {
            if (self)
                self->didPressedUploadButton();
        });
        cell->setImageSelectedHandler([self](int index) {
            if (self)
                self->attachmentCellDidSelectImage(index);
        });
        cell->setShowMoreHandler([self] {
            if (self)
                self->showMoreImages();
        });
        cell->reloadDataWithUploadManager(m_dataEntity.uploadManager(), m_dataEntity.billFormEntity->enableOperateAttachment);
        return cell;
    }
    case RQBillEntity::CellOtherAttachments: {
        auto *cell = new RQOtherAttachmentCell();
        cell->setObjectName(QStringLiteral("billFilesCell"));
        cell->setNavigationCtrl(navigationController());
        cell->setDataSource(m_dataEntity.billFormEntity->attachmentList);
        return cell;
    }
    case RQBillEntity::CellAmount: {
        auto *cell = new RQBillAmountCell();
        cell->setObjectName(QStringLiteral("billAmountCell"));
        cell->titleLabel()->setText(m_dataEntity.leftContentWithCellType(cellType));
        cell->setTailButtonHidden(!m_dataEntity.billFormEntity->showBudgetDetailButton());
        cell->setTailLabelHidden(!m_dataEntity.billFormEntity->showOverBudgetFlag());
        cell->setAmount(m_dataEntity.contentWithCellType(cellType));
        connect(cell->tailButton(), &QPushButton::clicked, this, [self] {
            if (self)
                self->didPushViewController();
        });
        return cell;
    }
    case RQBillEntity::CellDetailRow:
    case RQBillEntity::CellOtherRow: {
        const RQBillSingleAreaList rows = m_dataEntity.areaRowsOfSection(indexPath.section);
        // A cell from the pool still has its lines, which setDataSource can keep when it is given
        // the same row again.
        auto *cell = qobject_cast<RQBillAreaCell *>(tableView()->dequeueReusableCellWithIdentifier(QStringLiteral("RQBillAreaCell")));
        if (!cell)
            cell = new RQBillAreaCell();
        // Named again at each use, because a pooled cell still has the section and row number of
        // its last place.
        cell->setObjectName(QStringLiteral("areaCell_%1_%2").arg(indexPath.section).arg(indexPath.row));
        cell->setDelegate(this);
        cell->setNavigationCtrl(navigationController());
        cell->setDataSource(indexPath.row < rows.size() ? rows.at(indexPath.row) : RQBillSingleAreaRef());
        return cell;
    }
    default:
        break;
    }
    // From here on the row is a head field: label, value and field description are looked up by
    // the cell type, and the field may be null.
    const QString label = m_dataEntity.leftContentWithCellType(cellType);
    const QString value = m_dataEntity.contentWithCellType(cellType);
    const RQColumnInfoRef field = m_dataEntity.infoWithCellType(cellType);
    const QString name = QStringLiteral("mainCell_%1").arg(cellType);
    switch (m_dataEntity.typeWithCellType(cellType)) {
    case RQColumnInfo::ShowTypeLongText: {
        auto *cell = new RQBillTailTextViewCell();
        cell->setObjectName(name);
        cell->setLeftContent(label);
        if (field) {
            // With an empty placeholder in the field the cell keeps its own.
            if (!field->placeholder.isEmpty())
                cell->setPlaceholder(field->placeholder);
            cell->setMaxTextCount(qint64(field->fillContentLength));
        }
        cell->setText(value);
        cell->setChangeText([self, cellType](RQBillTailTextViewCell *editor, const QString &text) {
            // An editor that has left the table can still report a change; its text is dropped so
            // it cannot overwrite newer data. The field is looked up again by type and not
            // captured, so the text reaches the form loaded at that moment.
            if (!self || !self->tableView()->visibleCells().contains(editor))
                return;
            if (const RQColumnInfoRef target = self->m_dataEntity.infoWithCellType(cellType))
                target->upDateRightDataWithObj(text);
        });
        return cell;
    }
    case RQColumnInfo::ShowTypeSelected: {
        auto *cell = new RQBillLabelImageViewCell();
        cell->setObjectName(name);
        cell->setLeftContent(label);
        // The hint is made from the label: with the label 部门 it reads 请选择部门.
        cell->setRightContent(value, QStringLiteral("请选择") + label);
        return cell;
    }
    default: {
        auto *cell = new RQBillTailLabelCell();
        cell->setObjectName(name);
        cell->headLabel()->setText(label);
        cell->tailLabel()->setText(value);
        // Just the request bill number is drawn as a link; a tap on it is handled in the row
        // selection below.
        cell->setIsLink(field && field->dbColumn == QLatin1String("main_requestBillNo"));
        return cell;
    }
    }
}

// Three head rows react here: applicant, department and request bill. The others fall through,
// among them the area rows, whose taps come through the delegate methods. The editor loses focus
// first, before a new screen is pushed.
void RQBillReimbursementViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    BaseViewController::resignViewFirstResponder();
    const RQReceiptSectionData *section = m_dataEntity.sectionDataWithSection(indexPath.section);
    if (!section)
        return;
    const qint64 cellType = section->cellTypeWithIndexPath(indexPath.row);
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    QPointer<RQBillReimbursementViewController> self(this);
    // A row of another display type is not for choosing, so a tap on it goes on to the checks
    // below and opens no picker.
    if (cellType == RQBillEntity::CellApplicant && m_dataEntity.typeWithCellType(cellType) == RQColumnInfo::ShowTypeSelected) {
        RQScreenRegistry::pushScreen(navigation, QStringLiteral("RQDelegatePersonController"), {{QStringLiteral("queryType"), 1}},
                                     [self](const QVariant &result) {
                                         if (!self)
                                             return;
                                         const auto person = BaseEntity::dataWithJsonDictonary<RQQueryDelegatePerson>(
                                             QJsonObject::fromVariantMap(result.toMap()));
                                         // Picking the present applicant again changes nothing, so
                                         // there is no question and no data is cleared.
                                         if (person && person->ID != self->m_dataEntity.delegatePerson.ID)
                                             self->didPromptChangePersonOrDepartment(*person);
                                     });
        return;
    }
    if (cellType == RQBillEntity::CellDepartment && m_dataEntity.typeWithCellType(cellType) == RQColumnInfo::ShowTypeSelected) {
        RQScreenRegistry::pushScreen(navigation, RQDepartmentViewController::kScreenName,
                                     RQDepartmentViewController::argumentsWithDeparmentInfoArray(
                                         m_dataEntity.delegatePerson.deptList,
                                         [self](const DepartmentInfo &chosen, qsizetype row) {
                                             if (!self)
                                                 return;
                                             // The choice is written into the department list
                                             // before the comparison, so the list keeps it even
                                             // when the department turns out to be the present
                                             // one.
                                             RQDepartmentViewController::writeChoiceInto(self->m_dataEntity.delegatePerson.deptList,
                                                                                         chosen, row);
                                             DepartmentInfo department = chosen;
                                             // The id is replaced by deptidValue so that it can be
                                             // compared with the deptId of the applicant. Without
                                             // this step the same department could look like a new
                                             // one and bring up the question about clearing the
                                             // form.
                                             department.ID = department.deptidValue();
                                             if (department.ID != self->m_dataEntity.delegatePerson.deptId)
                                                 self->didPromptChangePersonOrDepartment(department);
                                         }));
        return;
    }
    if (cellType == RQBillEntity::CellRequestBill) {
        const RQColumnInfoRef field = m_dataEntity.billFormEntity ? m_dataEntity.billFormEntity->requestBillNoInfo : RQColumnInfoRef();
        if (!field)
            return;
        // An editable field opens the search for a bill to link. One that cannot be edited opens
        // the linked bill, provided it has a value.
        if (field->isEditEqual000()) {
            // The request parameters go onto the field before the lookup is constructed from it.
            field->reqUserId = m_dataEntity.delegatePerson.ID;
            field->billId = m_dataEntity.billId;
            auto *lookup = new RQSearchFieldDataViewController(*field);
            lookup->setIsShowCell(false);
            lookup->setTitle(QStringLiteral("关联单据"));
            lookup->setBillBlock([self, field](const RQAssociateReceipt &bill) {
                if (!self)
                    return;
                // The id comes first and the number second. The field ref is captured, so the
                // value lands in the same field object the form holds.
                field->upDateRightDataWithObj(QStringList{bill.ID, bill.billNo});
                self->tableView()->reloadData();
            });
            navigation->pushViewController(lookup, true);
        } else if (field->isExitRightData()) {
            RQBillScreenRoute::pushToInvoiceEntity(navigation, field->rightData.ID, field->rightData.name);
        }
    }
}

// Gives {-1, -1} for a widget that is no table cell or is not on view, and the callers test
// section < 0. This keeps a pooled or removed cell from acting on a row. The casts just allow
// calls to accessors that are not const; the table is not changed.
RQIndexPath RQBillReimbursementViewController::indexPathOfCell(const QWidget *cell) const
{
    auto *table = const_cast<RQBillReimbursementViewController *>(this)->tableView();
    const auto *row = qobject_cast<const BaseTableViewCell *>(cell);
    if (!row || !table->visibleCells().contains(const_cast<BaseTableViewCell *>(row)))
        return {-1, -1};
    return table->indexPathForCell(row);
}

// ---- editing -------------------------------------------------------------------------------

void RQBillReimbursementViewController::reloadAreasUI(int section)
{
    BaseViewController::resignViewFirstResponder();
    // The flag is flipped in the entity's own section data, and the reload below reads it there.
    // updateDataArray would build the sections again and could lose it.
    if (RQReceiptSectionData *data = m_dataEntity.sectionDataWithSection(section))
        data->open = !data->open;
    tableView()->reloadData();
}

// Runs from the button in the amount row and opens the budget detail for the number and creation
// date the bill has at the time of the tap.
void RQBillReimbursementViewController::didPushViewController()
{
    BaseViewController::resignViewFirstResponder();
    RQScreenRegistry::pushScreen(navigationController(), RQLookupScreens::kBudgetDetail,
                                 {{QStringLiteral("billNumber"), m_dataEntity.billNo}, {QStringLiteral("date"), m_dataEntity.createDate()}});
}

void RQBillReimbursementViewController::receiptCollectionViewCellDidSelectItemAtIndex(qint64 index)
{
    // The choice is stored first, because the next line reads billId from the entity. Passing
    // false puts the blocking HUD over the grid until the form arrives.
    m_dataEntity.selectBillTypeAtIndex(index);
    requestSearchBillFiledsWithBillId(m_dataEntity.billId, false);
}

// Changes the applicant or department through apply, the caller's step that writes the new choice.
// Without a form there is nothing to lose, so it runs at once. With one the user is asked first,
// and on refusal neither the form nor the applicant is touched. The person flag chooses the
// wording of the question and nothing else.
void RQBillReimbursementViewController::switchApplicant(const std::function<void()> &apply, bool person)
{
    if (!m_dataEntity.billFormEntity) {
        apply();
        tableView()->reloadData();
        requestReceiptType();
        return;
    }
    QPointer<RQBillReimbursementViewController> self(this);
    // Asked once the picker has gone.
    QTimer::singleShot(billScreenDelay(100), this, [self, apply, person] {
        if (!self)
            return;
        AlertViewController *alert = AlertViewController::alertWithTitle(
            QStringLiteral("提示"),
            person ? QStringLiteral("切换申请人将清空单据中已填写的信息，是否确认切换？")
                   : QStringLiteral("切换申请部门将清空单据中已填写的信息，是否确认切换？"),
            QStringLiteral("不切换"), [](AlertAction *) {}, QStringLiteral("切换"), [self, apply](AlertAction *) {
                if (!self)
                    return;
                // The order matters: the old form is cleared and the screen rebuilt without it
                // before apply writes the new applicant, so clearing cannot undo the choice. The
                // types are asked for last, when the request can use the new person or department.
                self->m_dataEntity.clearData();
                self->updateDataArray();
                self->updateRightBarButton();
                apply();
                self->tableView()->reloadData();
                self->requestReceiptType();
            });
        alert->setObjectName(QStringLiteral("switchApplicantAlert"));
        alert->show();
    });
}

// The person is captured by value, since apply may run long after the picker and its result are
// gone: once the timer has fired and the alert has been answered.
void RQBillReimbursementViewController::didPromptChangePersonOrDepartment(const RQQueryDelegatePerson &person)
{
    QPointer<RQBillReimbursementViewController> self(this);
    switchApplicant([self, person] {
        if (self)
            self->m_dataEntity.updatePersonOrDepartmentWithData(person);
    }, true);
}

void RQBillReimbursementViewController::didPromptChangePersonOrDepartment(const DepartmentInfo &department)
{
    QPointer<RQBillReimbursementViewController> self(this);
    // The department goes the same way as a person and is copied too; false selects the question
    // about the department.
    switchApplicant([self, department] {
        if (self)
            self->m_dataEntity.updatePersonOrDepartmentWithData(department);
    }, false);
}

// Chooses the editor for a tapped area field: a date picker, the deductible sheet, the picker for
// related detail rows, or a search screen for the rest. The callbacks capture the row and field,
// not the cell, because the table may give the cell to another row before the choice is made. A
// cell off view or an index without a field ends it here.
void RQBillReimbursementViewController::billAreaCellDidSelectRow(RQBillAreaCell *cell, qsizetype fieldIndex)
{
    const RQBillSingleAreaRef row = cell->dataSource();
    const RQColumnInfoRef field = row ? row->columnInfoAtIndex(fieldIndex) : RQColumnInfoRef();
    if (!field || indexPathOfCell(cell).section < 0)
        return;
    QPointer<RQBillReimbursementViewController> self(this);
    // The billing time is treated as a date whatever display kind the form gives it.
    const quint32 kind = field->dbColumn == QLatin1String("detail_billingtime") ? quint32(RQColumnInfo::ShowTypeDate) : field->billShowType;
    if (kind == RQColumnInfo::ShowTypeDate) {
        auto *picker = new QrnSelectDatePicker();
        picker->setObjectName(QStringLiteral("billDatePicker"));
        picker->setDatePickerMode(1);
        picker->setIsBeforeTime(true);
        picker->setSelectBlock([self, row, field](const QDateTime &date) {
            if (!self)
                return;
            // The date is stored in the row as text, in the form dateString gives.
            row->updateAreaDataWithInfo(*field, RQDate::dateWithDate(date).dateString());
            self->tableView()->reloadData();
        });
        picker->pushDatePicker();
        return;
    }
    if (field->dbColumn == QLatin1String("detail_isdeductible")) {
        // The order of the titles fixes the values: index 0 is 不可抵扣 and index 1 is 可抵扣. Swapping
        // them would swap what is stored.
        auto *sheet = QrnActionSheet::initSheetWithTitle(QString(), QrnActionSheet::StyleDefault,
                                                         {QStringLiteral("不可抵扣"), QStringLiteral("可抵扣")});
        sheet->setObjectName(QStringLiteral("deductibleSheet"));
        sheet->didFinishSelectIndex([self, row, field](qint64 index, const QString &) {
            // An index outside 0 and 1 counts as no choice and leaves the row as it was.
            if (!self || index < 0 || index > 1)
                return;
            // "0" or "1" is the value sent; the sheet's word is what the row shows.
            field->upDateRightDataWithObj(QStringList{QString::number(index), index == 1 ? QStringLiteral("可抵扣") : QStringLiteral("不可抵扣")});
            row->updateAreaDataWithLocalInfo(*field);
            // The sharing amounts are filled again, after the row has the new value, so they are
            // worked out from it.
            self->m_dataEntity.autofillAmountWithAreaType(RQAreaCommonInfo::AreaTypeShare);
            self->tableView()->reloadData();
        });
        sheet->show();
        return;
    }
    if (field->dbColumn == QLatin1String("detail_detailNo")) {
        if (!m_dataEntity.detailArea)
            return;
        // The picker gets the detail rows that can be linked and the ones this row is linked to
        // already.
        QVariantMap arguments{{QStringLiteral("dataSource"), QVariant::fromValue(m_dataEntity.detailArea->areasOfCanRelated())},
                              {QStringLiteral("relatedAreas"), QVariant::fromValue(row->relatedAreas())}};
        // The block is handed over just for a bill that can be changed. Without it the picker has
        // no callback with which to alter the row's links.
        if (m_dataEntity.canModifyReceipt()) {
            const RQRelationEntryController::Block block = [self, row](const RQBillSingleAreaRef &chosen) {
                if (!self)
                    return;
                // Default values and sharing amounts are filled in the callback of addRelatedArea,
                // and not straight after the call, so they wait until the link has been dealt
                // with.
                row->addRelatedArea(chosen, [self, row] {
                    if (!self)
                        return;
                    self->m_dataEntity.updateDefaultFillDataWithSingleArea(row, RQColumnInfoRef());
                    self->m_dataEntity.autofillAmountWithAreaType(RQAreaCommonInfo::AreaTypeShare);
                    // A reload, not a rebuild: the sections keep whether they are open.
                    self->tableView()->reloadData();
                });
            };
            arguments.insert(QStringLiteral("block"), QVariant::fromValue(block));
        }
        BaseViewController *picker = RQScreenRegistry::makeScreen(RQLookupScreens::kRelationEntries, arguments);
        if (picker && navigationController()) {
            picker->setTitle(QStringLiteral("关联明细区条目"));
            navigationController()->pushViewController(picker, true);
        }
        return;
    }
    pushSearchViewControllerWithAreaData(row, field);
}

// Prepares a field for searching and pushes the screen its column calls for. The parameters are
// written onto the field first, because each lookup is made from it and the payment plan case
// reads the contract id. The results go back into the captured row, followed by a plain reload.
void RQBillReimbursementViewController::pushSearchViewControllerWithAreaData(const RQBillSingleAreaRef &row, const RQColumnInfoRef &field)
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation || !row || !field)
        return;
    row->updateAreasParameterAtColumnInfo(*field);
    field->reqUserId = m_dataEntity.delegatePerson.ID;
    field->billId = m_dataEntity.billId;
    m_dataEntity.updateParameterContractIdWithSingleArea(row, *field);
    QPointer<RQBillReimbursementViewController> self(this);
    switch (lookupKindOfColumn(field->dbColumn)) {
    case LookupOther: {
        // The department is added for the generic list; the other kinds go without this step.
        field->reqDeptId = m_dataEntity.delegatePerson.deptId;
        auto *lookup = new RQSearchOtherViewController(*field);
        lookup->setTitle(field->fieldName);
        lookup->setBlock([self, row, field](const RQSearchFieldOther &value) {
            if (!self)
                return;
            row->updateAreaDataWithInfo(*field, value);
            self->m_dataEntity.updateDefaultFillDataWithSingleArea(row, field);
            // Sharing amounts are worked out again after a change in a detail row; a choice in
            // another area leaves them alone.
            if (row->areaType == RQAreaCommonInfo::AreaTypeDetail)
                self->m_dataEntity.autofillAmountWithAreaType(RQAreaCommonInfo::AreaTypeShare);
            self->tableView()->reloadData();
        });
        navigation->pushViewController(lookup, true);
        return;
    }
    case LookupBills: {
        // Gives the lookup the bill ids the detail area reports for this row. Without a detail
        // area the field keeps the value it had.
        if (m_dataEntity.detailArea)
            field->billIdsString = m_dataEntity.detailArea->detailAreaDongZhiDanBillIdsWithArea(*row);
        auto *lookup = new RQSearchFieldDataViewController(*field);
        lookup->setTitle(field->fieldName);
        lookup->setDetailBlock([self, row](const QJsonObject &detail) {
            if (!self)
                return;
            row->updateAreaDataWithInfo(mapOfJson(detail));
            // The reply fills the row from a whole object, so an empty field ref is passed, where
            // the generic list passes the one field that was chosen.
            self->m_dataEntity.updateDefaultFillDataWithSingleArea(row, RQColumnInfoRef());
            self->tableView()->reloadData();
        });
        navigation->pushViewController(lookup, true);
        return;
    }
    case LookupPayer: {
        // The form's paymentShow decides which payer types the picker offers; without a form an
        // empty text is passed. A null picker is not pushed.
        const QString paymentShow = m_dataEntity.billFormEntity ? m_dataEntity.billFormEntity->paymentShow : QString();
        SegmentViewController *picker = RQSearchPayerViewController::segmentPayerWithType(
            RQSearchPayerViewController::payerTypesWithPaymentShow(paymentShow), *field, [self, row](const QJsonObject &detail) {
                if (!self)
                    return;
                row->updateAreaDataWithInfo(mapOfJson(detail));
                self->tableView()->reloadData();
            });
        if (picker)
            navigation->pushViewController(picker, true);
        return;
    }
    case LookupContract: {
        auto *lookup = new RQRelationContractController(*field);
        QPointer<RQRelationContractController> opened(lookup);
        lookup->setBlock([self, row, opened](const RQContractEntity &contract) {
            if (!self)
                return;
            // Pops just while the contract screen still exists; if it has already gone, a pop
            // could take this screen off the stack instead.
            if (opened && self->navigationController())
                self->navigationController()->popViewControllerAnimated(true);
            // Goes through the entity and not through the row alone, unlike the bill and payer
            // cases.
            self->m_dataEntity.updateAreasDataWithSingleArea(row, mapOfJson(contract.detailInfo));
            self->tableView()->reloadData();
        });
        navigation->pushViewController(lookup, true);
        return;
    }
    case LookupPayPlan: {
        // A payment plan belongs to a contract, so the search needs the contract id, which the
        // steps before the switch had the chance to set. If it is still empty, the user is told to
        // link a contract first.
        if (field->contractId.isEmpty()) {
            RQProgressHUB::showWithText(QStringLiteral("尚未关联合同，请先关联合同"));
            return;
        }
        auto *lookup = new RQRelationPayPlanController(*field);
        lookup->setBlock([self, row](const RQRelationPayPlanEntity &plan) {
            if (!self)
                return;
            row->updateAreaDataWithInfo(mapOfJson(plan.detailInfo));
            // Runs once the plan's data is in the row and before the reload, which draws the lines
            // by their display kinds.
            row->alterPaymentRowShowType();
            self->tableView()->reloadData();
        });
        navigation->pushViewController(lookup, true);
        return;
    }
    default:
        return;
    }
}

// Opens what a link value in an area row points to. A linked bill opens as a trip plan for travel
// reimbursement bills alone and is found by its number, held in rightData.name; a contract is
// found by rightData.ID. Links in other columns do nothing here.
void RQBillReimbursementViewController::billAreaCellInfo(RQBillAreaCell *, const RQColumnInfoRef &field)
{
    BaseNavigationController *navigation = navigationController();
    if (!field || !navigation)
        return;
    if (field->dbColumn == QLatin1String("detail_dzno") && m_dataEntity.billType() == RQBillFormEntity::BillTypeTravelReimbursement) {
        RQScreenRegistry::pushScreen(navigation, RQScreenRegistry::kTripPlan,
                                     {{QStringLiteral("billNumber"), field->rightData.name}, {QStringLiteral("isLocalData"), false}});
    } else if (field->dbColumn == QLatin1String("detail_contract")) {
        RQScreenRegistry::pushScreen(navigation, RQLookupScreens::kContractDetail, {{QStringLiteral("contractId"), field->rightData.ID}});
    }
}

// Writes new texts into the cells on view without rebuilding them. Rows out of view need nothing,
// since they get their data when the table asks for them. Passing the cell being typed in keeps
// its editor and cursor untouched.
void RQBillReimbursementViewController::reloadVisibleValues(const RQBillAreaCell *except)
{
    for (BaseTableViewCell *cell : tableView()->visibleCells()) {
        if (cell == except)
            continue;
        if (auto *area = qobject_cast<RQBillAreaCell *>(cell))
            area->reloadValues();
        else if (auto *amount = qobject_cast<RQBillAmountCell *>(cell))
            amount->setAmount(m_dataEntity.contentWithCellType(RQBillEntity::CellAmount));
    }
    // A longer total may need a taller amount row.
    tableView()->reloadRowHeights();
}

void RQBillReimbursementViewController::billAreaCellChangeText(RQBillAreaCell *cell, const QString &)
{
    // The text argument is not needed: the cell has written it into the row before calling, and
    // the amounts are worked out from the row.
    const RQBillSingleAreaRef row = cell->dataSource();
    if (!row || indexPathOfCell(cell).section < 0)
        return;
    // Must run before the texts are refreshed, since the other rows and the total show its
    // results.
    m_dataEntity.autofillAmountWithAreaType(row->areaType);
    // The row being typed in keeps its editor; the others and the total follow.
    reloadVisibleValues(cell);
}

void RQBillReimbursementViewController::billAreaCellAreaOperationalType(RQBillAreaCell *cell, quint64 operation)
{
    // Showing or hiding the invoice fields changes the height of the row but not the list of rows,
    // so a reload is enough and the cell's place is not needed.
    if (operation == 2) {
        tableView()->reloadData();
        return;
    }
    const RQIndexPath indexPath = indexPathOfCell(cell);
    if (indexPath.section >= 0)
        operateAreaAtIndexPath(indexPath, operation);
}

// Type 1 adds a row and type 0 deletes the one at the path. Detail rows go through detailArea, as
// sharing rows can be linked to them; the other areas go through the entity. The index is checked
// against the present rows, so a path past the end does nothing.
void RQBillReimbursementViewController::operateAreaAtIndexPath(const RQIndexPath &indexPath, quint64 type)
{
    BaseViewController::resignViewFirstResponder();
    const RQReceiptSectionData *section = m_dataEntity.sectionDataWithSection(indexPath.section);
    const RQBillSingleAreaList rows = m_dataEntity.areaRowsOfSection(indexPath.section);
    if (!section || indexPath.row >= rows.size())
        return;
    const RQBillSingleAreaRef row = rows.at(indexPath.row);
    if (section->sectionType == RQReceiptSectionData::SectionDetail && m_dataEntity.detailArea) {
        if (type == 1) {
            m_dataEntity.detailArea->insertBillSingleArea();
        } else {
            // The links are read from the row before it is removed. A detail row linked to two
            // sharing rows takes both out of the sharing area, then the array of other rows is
            // refreshed, and the detail row goes last.
            const RQBillSingleAreaList linked = row->relatedAreas();
            if (!linked.isEmpty()) {
                if (RQBillMultiArea *share = m_dataEntity.multiAreaWithType(RQAreaCommonInfo::AreaTypeShare))
                    share->removeAreas(linked);
                m_dataEntity.updateOtherSingleAreaArray();
            }
            m_dataEntity.detailArea->removeBillSingleArea(row);
        }
    } else {
        // The second argument is true for removal, so type 0 removes and type 1 inserts.
        m_dataEntity.insertOrRemoveSingleArea(row, type == 0);
    }
    // The amounts are filled after the change so that they count the new set of rows. The captured
    // ref still gives the area type of a row just removed.
    m_dataEntity.autofillAmountWithAreaType(row->areaType);
    tableView()->reloadData();
}

// ---- saving and submitting -----------------------------------------------------------------

void RQBillReimbursementViewController::uploadPrompt(bool hasAttachment, bool noAttachmentPrompt, bool canUpload, const Action &action)
{
    // The action runs at once, after the user agrees in an alert, or not at all on 取消. A form
    // whose attachments cannot be changed has nothing to upload or to ask about, so it goes
    // straight on.
    if (!canUpload) {
        action();
        return;
    }
    if (hasAttachment) {
        // Waiting photos need a question just on a cellular network; on another kind the action
        // runs without one.
        if (RQNetworkKind::currentKind() != RQNetworkKind::Cellular) {
            action();
            return;
        }
        // A HUD still showing is taken down so that it does not cover the question.
        RQProgressHUB::dismiss();
        AlertViewController *alert = AlertViewController::alertWithTitle(
            QStringLiteral("提示"), QStringLiteral("系统当前为非wifi环境，上传附件将会占用手机套餐流量，是否继续上传"),
            QStringLiteral("取消"), [](AlertAction *) {}, QStringLiteral("继续"), [action](AlertAction *) { action(); });
        alert->setObjectName(QStringLiteral("cellularAlert"));
        alert->show();
        return;
    }
    // Reached with no photo waiting. Submitting a new or trip bill asks here; saving a draft
    // passes false and goes on to the action.
    if (noAttachmentPrompt) {
        AlertViewController *alert = AlertViewController::alertWithTitle(
            QStringLiteral("提示"), QStringLiteral("该单据没有关联附件，是否确定提交"), QStringLiteral("取消"), [](AlertAction *) {},
            QStringLiteral("提交"), [action](AlertAction *) { action(); });
        alert->setObjectName(QStringLiteral("noAttachmentAlert"));
        alert->show();
        return;
    }
    action();
}

// The start of a submit, from the footer button and from the action bar. The running flag makes a
// second tap during a request do nothing. The fields are checked before the photo questions, so
// the user is not asked about uploads for a bill that cannot be sent yet.
void RQBillReimbursementViewController::pressFooterButtonSubmit()
{
    BaseViewController::resignViewFirstResponder();
    if (m_requestRunning || !m_dataEntity.billFormEntity)
        return;
    if (const QString message = m_dataEntity.errorMessage(); !message.isEmpty()) {
        RQProgressHUB::showWithText(message);
        return;
    }
    QPointer<RQBillReimbursementViewController> self(this);
    // A listed bill turns off the question about having no photos; new and trip bills leave it on.
    uploadPrompt(m_dataEntity.needUploadAttachment(), m_dataEntity.dataType != RQBillEntity::DataTypeList,
                 m_dataEntity.billFormEntity->enableOperateAttachment, [self] {
                     if (self)
                         self->requestSaveReceiptData();
                 });
}

void RQBillReimbursementViewController::agreeOrSumbitNotification()
{
    // For a bill to be filled again, the tap does not send anything: it marks the entity and loads
    // a form to fill in. The mark is set before the search starts, so it is in place when the form
    // arrives.
    if (m_dataEntity.billFormEntity && m_dataEntity.billFormEntity->isReFillReceipt()) {
        m_dataEntity.isReBill = true;
        requestSearchBillFiledsWithBillId(m_dataEntity.billId, false);
        return;
    }
    pressFooterButtonSubmit();
}

// Splits on isAgree. An approval is sent directly, while an ordinary submit first passes the loan
// bill check, which can stop it. The running flag is not set ahead of that check, because
// submitReceiptDataWithIsSaveOnly tests it and would return without sending.
void RQBillReimbursementViewController::requestSaveReceiptData()
{
    if (m_requestRunning)
        return;
    QPointer<RQBillReimbursementViewController> self(this);
    if (m_dataEntity.isAgree) {
        m_requestRunning = true;
        RQProgressHUB::showNoInteractionsLoadingWithText(kWaitingText);
        BillFlowApp::requestApprovalAgreeWithDict(m_dataEntity.saveOrSubmitReceiptData(), this,
                                                  [self](bool success, const ResponseData &, const RQError &error) {
                                                      if (self)
                                                          self->sendDidEnd(success, error, QString());
                                                  });
        return;
    }
    // The check shows its own loading and messages; only a go-ahead sends the bill.
    RQBillEntityPrompts::pressCheckJieKuanDanIsHuanqingWithData(m_dataEntity, this, [self](bool success) {
        if (self && success)
            self->submitReceiptDataWithIsSaveOnly(false);
    });
}

// Sends the bill as a draft or as a submit. A draft gets its own check here; a submit has passed
// errorMessage in pressFooterButtonSubmit. The running flag goes up after the check, so a refused
// draft can be corrected and saved again.
void RQBillReimbursementViewController::submitReceiptDataWithIsSaveOnly(bool isSaveOnly)
{
    if (m_requestRunning)
        return;
    if (isSaveOnly) {
        if (const QString message = m_dataEntity.errorMessageSaveCheck(); !message.isEmpty()) {
            RQProgressHUB::showWithText(message);
            return;
        }
    }
    m_requestRunning = true;
    RQProgressHUB::showNoInteractionsLoadingWithText(kWaitingText);
    QPointer<RQBillReimbursementViewController> self(this);
    RQBillEntity::requestSubmitReceiptWithData(m_dataEntity, isSaveOnly, this,
                                               [self](bool success, const QJsonValue &data, const RQError &error) {
                                                   if (self)
                                                       self->sendDidEnd(success, error, data.toObject().value(QLatin1String("billnumber")).toString());
                                               });
}

// The common end of approval, submit and draft. The flag is cleared first, so the user can try
// again after a failure, which otherwise leaves the screen and its data as they are. On success
// the photos follow, and the screen closes after them.
void RQBillReimbursementViewController::sendDidEnd(bool success, const RQError &error, const QString &billNumber)
{
    m_requestRunning = false;
    if (!success) {
        RQProgressHUB::showWithText(error.domain());
        return;
    }
    // Kept even though the request succeeded: its text is the message shown when the screen
    // closes.
    m_error = error;
    if (!billNumber.isEmpty())
        m_dataEntity.billNo = billNumber;
    submitImages();
}

void RQBillReimbursementViewController::pressRightBarButton(QObject *)
{
    BaseViewController::resignViewFirstResponder();
    if (m_requestRunning || !m_dataEntity.billFormEntity)
        return;
    // The screen stays until the draft is on the server, so a failed save loses nothing.
    QPointer<RQBillReimbursementViewController> self(this);
    // Passing false skips the question about a bill without photos, as a draft may lack them; the
    // warning about cellular traffic still applies.
    uploadPrompt(m_dataEntity.needUploadAttachment(), false, m_dataEntity.billFormEntity->enableOperateAttachment, [self] {
        if (self)
            self->submitReceiptDataWithIsSaveOnly(true);
    });
}

void RQBillReimbursementViewController::pressLeftBarButton(QObject *sender)
{
    RQProgressHUB::dismiss();
    BaseViewController::resignViewFirstResponder();
    // While a request is running, going back does nothing, so its reply still finds the screen.
    if (m_requestRunning)
        return;
    if (!m_dataEntity.isSavePrompt()) {
        BaseTableViewController::pressLeftBarButton(sender);
        return;
    }
    // Offers two ways out: leaving through the base class without saving, or saving a draft. The
    // draft route leaves the screen by way of sendDidEnd and submitImages, so a failed save keeps
    // it open.
    RQBillLeavePrompt::ask(
        this, [this] { BaseTableViewController::pressLeftBarButton(nullptr); },
        [this] { submitReceiptDataWithIsSaveOnly(true); });
}

// ---- photos --------------------------------------------------------------------------------

QString RQBillReimbursementViewController::uploadProgressText(qint64 total) const
{
    // With a total of 3, one success and one failure, the first line reads 正在上传3张图片 and the second
    // 成功:1张,失败:1张. The inner text is finished before it is put in for %2.
    return QStringLiteral("正在上传%1张图片 \n %2")
        .arg(total)
        .arg(QStringLiteral("成功:%1张,失败:%2张").arg(m_dataEntity.successCount).arg(m_dataEntity.failCount));
}

// Sends the photo changes once the bill is on the server. It leaves the screen at once if
// attachments cannot be changed or no photo is waiting; otherwise uploadCompelete closes it after
// the replies. The bill number must be known by now.
void RQBillReimbursementViewController::submitImages()
{
    const bool canOperate = m_dataEntity.billFormEntity && m_dataEntity.billFormEntity->enableOperateAttachment;
    if (!canOperate) {
        popViewControlerAndPostNotification();
        return;
    }
    UploadManager *uploads = m_dataEntity.uploadManager();
    // Deletions are sent before the uploads are counted, so a bill with photos to delete but none
    // to add still has them sent.
    uploads->doDeleteWithBillNumber(m_dataEntity.billNo);
    const qint64 pending = uploads->images().size();
    if (pending == 0) {
        popViewControlerAndPostNotification();
        return;
    }
    // The counts go on from the bill's earlier runs: the screen does not reset them.
    AttachUploadInformation information = AttachUploadInformation::attachInfoWithDataEntity(m_dataEntity);
    information.pageCount = pending;
    // Raised before the upload starts, or a reply that comes at once would be ignored by the
    // observer.
    m_awaitingUpload = true;
    RQProgressHUB::showNoInteractionsLoadingWithText(uploadProgressText(pending));
    uploads->uploadImagesWithInformation(information);
}

// Counts one reply and refreshes the progress text. With both counts at 0 and a total of 3, the
// first two replies return early and the third closes the screen. A failed photo counts too, so it
// cannot keep the screen waiting.
void RQBillReimbursementViewController::uploadCompelete(const QVariantMap &info)
{
    const UploadImageResponseData reply = info.value(QStringLiteral("key")).value<UploadImageResponseData>();
    if (reply.isUploadSuccess())
        ++m_dataEntity.successCount;
    else
        ++m_dataEntity.failCount;
    const qint64 total = info.value(QStringLiteral("totalCount")).toLongLong();
    RQProgressHUB::showNoInteractionsLoadingWithText(uploadProgressText(total));
    if (m_dataEntity.successCount + m_dataEntity.failCount != total)
        return;
    m_awaitingUpload = false;
    QPointer<RQBillReimbursementViewController> self(this);
    // Leaves the final counts on view for 400 milliseconds at scale 1 before the closing message
    // takes their place.
    QTimer::singleShot(billScreenDelay(400), this, [self] {
        if (self)
            self->popViewControlerAndPostNotification();
    });
}

// Closes the screen and tells others which bills have changed. The number, trip and reversal
// number are copied first, because popping may destroy this screen, and the notices sent
// afterwards use the copies alone.
void RQBillReimbursementViewController::popViewControlerAndPostNotification()
{
    RQProgressHUB::showWithText(m_error.domain());
    const QString billNo = m_dataEntity.billNo;
    const std::optional<RQCheckIsReimbursementInfo> trip = m_dataEntity.tripData;
    const bool oneKey = m_dataEntity.dataType == RQBillEntity::DataTypeTripPlan;
    const QString redNumber = m_dataEntity.billFormEntity && m_dataEntity.billFormEntity->billredflag
        ? m_dataEntity.billFormEntity->redbillnumber
        : QString();
    if (BaseNavigationController *navigation = navigationController()) {
        // Screens above this one go first, without animation, and then this one is popped. From
        // list, bill, attachments the stack becomes list, bill and then list.
        if (navigation->viewControllers().contains(this))
            navigation->popToViewController(this, false);
        navigation->popViewControllerAnimated(true);
    }
    const QString name = QString::fromLatin1(kNotificationTripPlanChanged);
    RQNotificationCenter::postNotificationName(name, billNo);
    // A bill made from a trip changes the trip as well, so its number gets a notice of its own.
    if (oneKey && trip)
        RQNotificationCenter::postNotificationName(name, trip->trip_billnumber);
    // For a reversal bill the number it carries in redbillnumber is announced too, so that an open
    // screen of that bill loads its new state.
    if (!redNumber.isEmpty())
        RQNotificationCenter::postNotificationName(name, redNumber);
}

void RQBillReimbursementViewController::didPressedUploadButton()
{
    BaseViewController::resignViewFirstResponder();
    QPointer<RQBillReimbursementViewController> self(this);
    // Photos go to the storage service the server names; without it none could be uploaded.
    RQHUDPrompt::showLoading(QString());
    RQAttachmentRequest::requestStorageAddress(this, [self](bool known) {
        // The HUD is taken down before the screen is tested, so it does not stay up if the screen
        // went away during the request.
        RQHUDPrompt::dismiss();
        if (!self)
            return;
        if (!known) {
            RQHUDPrompt::showText(QStringLiteral("影像系统异常"));
            return;
        }
        PhotoSourcePicker::offer(QStringLiteral("photoSourceSheet"), [self](qint64 index) {
            if (self)
                self->photoSourceChosen(index);
        });
    });
}

// Hands the choice to PhotoSourcePicker with the bill's upload manager, a reload for when photos
// are staged, and a step that scales and crops a photo. The reload is needed because the height of
// the photo row depends on the photos held.
void RQBillReimbursementViewController::photoSourceChosen(qint64 index)
{
    // Photos wait for the bill's next save or submit.
    PhotoSourcePicker::stageChoice(this, index, m_dataEntity.uploadManager(), QStringLiteral("noCameraAlert"),
                                   [this] { tableView()->reloadData(); },
                                   [](const QImage &photo) { return RQImageTransform::commonScalingAndCropping(photo); }, {},
                                   PhotoSourcePicker::CameraAlbum::Keep);
}

void RQBillReimbursementViewController::attachmentCellDidSelectImage(int index)
{
    BaseViewController::resignViewFirstResponder();
    const bool canDelete = m_dataEntity.billFormEntity && m_dataEntity.billFormEntity->enableOperateAttachment;
    // The member is set just when a browser was really opened; a null result leaves the earlier
    // value.
    if (PjPhotoBrowser *browser = UploadImagesPhotoSource::pushBrowser(this, this, m_dataEntity.uploadManager(),
                                                                       QStringLiteral("billPhotoBrowser"), index, canDelete))
        m_photoBrowser = browser;
}

void RQBillReimbursementViewController::showMoreImages()
{
    BaseViewController::resignViewFirstResponder();
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    const bool canOperate = m_dataEntity.billFormEntity && m_dataEntity.billFormEntity->enableOperateAttachment;
    auto *images = new AttachController();
    // The attachment screen works on the same upload manager, so photos added or deleted there
    // belong to this bill's next upload without being copied back.
    images->setUploadManager(m_dataEntity.uploadManager());
    images->setCanAddImage(canOperate);
    images->setCanDeleteImage(canOperate);
    images->setDelegate(this);
    QPointer<RQBillReimbursementViewController> self(this);
    // The information is built when it is asked for, so it has the entity's data of that moment,
    // such as a bill number received later. If this screen is gone, an empty one is returned.
    images->setUploadInformationBuilder([self] {
        return self ? AttachUploadInformation::attachInfoWithDataEntity(self->m_dataEntity) : AttachUploadInformation();
    });
    navigation->pushViewController(images, true);
}

void RQBillReimbursementViewController::attachHadBeenEdit()
{
    // The whole table is reloaded, since more or fewer photos can change the height of the row as
    // well as its pictures.
    tableView()->reloadData();
}

// The count and the photos below come from the same upload manager, so an index the browser gets
// from this count fits photoBrowserPhotoAtIndex.
quint64 RQBillReimbursementViewController::numberOfPhotosInPhotoBrowser(PjPhotoBrowser *)
{
    return UploadImagesPhotoSource::count(m_dataEntity.uploadManager());
}

PjPhotoPtr RQBillReimbursementViewController::photoBrowserPhotoAtIndex(PjPhotoBrowser *, quint64 index)
{
    return UploadImagesPhotoSource::photoAt(m_dataEntity.uploadManager(), index);
}

void RQBillReimbursementViewController::photoBrowserDeleteButtonPressedForPhotoAtIndex(PjPhotoBrowser *browser, quint64 index)
{
    // The reload runs as a callback of the deletion, so the photo row behind the browser follows
    // the list that is left.
    UploadImagesPhotoSource::deleteAt(this, m_dataEntity.uploadManager(), browser, index, [this] { tableView()->reloadData(); });
}

#include "moc_RQBillReimbursementViewController.cpp"
