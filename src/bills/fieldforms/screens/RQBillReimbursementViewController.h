#pragma once

#include "AttachControllerDelegate.h"
#include "BaseTableViewController.h"
#include "PjPhotoBrowser.h"
#include "PjPhotoBrowserDelegate.h"
#include "RQBillAreaCellDelegate.h"
#include "RQBillEntity.h"
#include "RQError.h"
#include "RQListedBillScreen.h"
#include "RQScreenRegistry.h"
#include "TripPlanBottomView.h"

#include <QPointer>
#include <QVariantMap>
#include <functional>

class BaseNavigationController;
class RQBillAreaCell;

// The screen of a field-list bill (an application or a reimbursement bill): new, opened from a
// list, or made from a trip plan by one-key reimbursement. The bill decides its sections and
// rows; the screen turns them into cells, routes taps to editors and lookups, saves, submits or
// agrees, uploads the bill's photos and leaves with the server's message.
class RQBillReimbursementViewController : public BaseTableViewController,
                                          public RQListedBillScreen,
                                          public RQBillAreaCellDelegate,
                                          public PjPhotoBrowserDelegate,
                                          public AttachControllerDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQBillReimbursementViewController");

    // A new reimbursement bill ("报销单").
    explicit RQBillReimbursementViewController(QWidget *parent = nullptr);
    // A new bill of a class: 1 an application bill ("申请单"), else a reimbursement bill.
    static RQBillReimbursementViewController *initWithBillType(quint32 billClassifyType);
    // A bill of a list, by its type id, number and name.
    static RQBillReimbursementViewController *initWithInvoiceEntity(const QString &billId, const QString &billNo,
                                                                    const QString &billName);
    static RQBillReimbursementViewController *initWithTripData(const RQCheckIsReimbursementInfo &tripData);
    // The registry's factory: "billNumber", "billId", "billName", "mode", "billType" or
    // "tripData" (the one-key reimbursement's start, the server's check already answered).
    static BaseViewController *makeWithArguments(const QVariantMap &arguments);

    bool showsListedBill(const QString &billNo, const QString &billId) const override;

    quint64 mode() const { return m_mode; }
    void setMode(quint64 mode) { m_mode = mode; }
    RQBillEntity &dataEntity() { return m_dataEntity; }
    const RQError &error() const { return m_error; }

    // Scales the pause before the screen leaves after its last photo (tests: 0).
    static void setDelayScale(double scale);

    // A listed bill whose form is already at hand (a benchmark, a screen made from another's
    // reply): shown as its load would show it, without asking the server.
    void applyListedForm(const RQBillFormEntity &form);

    // Load and layout.
    void reloadBillData();
    void requestReceiptType();
    void requestSearchBillFiledsWithBillId(const QString &billId, bool animated);
    void updateDataArray();
    void updateRightBarButton();
    void refreshViewBeginRefreshingAction(qint64 action) override;

    // Editing.
    void receiptCollectionViewCellDidSelectItemAtIndex(qint64 index);
    void didPromptChangePersonOrDepartment(const RQQueryDelegatePerson &person);
    void didPromptChangePersonOrDepartment(const DepartmentInfo &department);
    void reloadAreasUI(int section);
    void didPushViewController();
    void billAreaCellDidSelectRow(RQBillAreaCell *cell, qsizetype fieldIndex) override;
    void billAreaCellInfo(RQBillAreaCell *cell, const RQColumnInfoRef &field) override;
    void billAreaCellChangeText(RQBillAreaCell *cell, const QString &text) override;
    void billAreaCellAreaOperationalType(RQBillAreaCell *cell, quint64 operation) override;
    void pushSearchViewControllerWithAreaData(const RQBillSingleAreaRef &row, const RQColumnInfoRef &field);
    void operateAreaAtIndexPath(const RQIndexPath &indexPath, quint64 type);

    // Saving, submitting and photos.
    void pressFooterButtonSubmit();
    void agreeOrSumbitNotification();
    void requestSaveReceiptData();
    void submitReceiptDataWithIsSaveOnly(bool isSaveOnly);
    void submitImages();
    // A sent bill (a number when the server gave one) goes on to its pictures; a failure only shows why.
    void sendDidEnd(bool success, const RQError &error, const QString &billNumber);
    void uploadCompelete(const QVariantMap &info);
    void popViewControlerAndPostNotification();
    bool isRequestRunning() const { return m_requestRunning; }
    void didPressedUploadButton();
    void photoSourceChosen(qint64 index);
    void attachmentCellDidSelectImage(int index);
    void showMoreImages();
    void attachHadBeenEdit() override;
    PjPhotoBrowser *photoBrowser() const { return m_photoBrowser; }
    quint64 numberOfPhotosInPhotoBrowser(PjPhotoBrowser *browser) override;
    PjPhotoPtr photoBrowserPhotoAtIndex(PjPhotoBrowser *browser, quint64 index) override;
    bool answersDelete() const override { return true; }
    void photoBrowserDeleteButtonPressedForPhotoAtIndex(PjPhotoBrowser *browser, quint64 index) override;

    void pressLeftBarButton(QObject *sender) override;
    void pressRightBarButton(QObject *sender) override;

    // List.
    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    double tableViewHeightForFooterInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForFooterInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

    double cellHeightWithIndexPath(const RQIndexPath &indexPath);

protected:
    void viewDidLoad() override;

private:
    using Action = std::function<void()>;
    void uploadPrompt(bool hasAttachment, bool noAttachmentPrompt, bool canUpload, const Action &action);
    void tableFooterView();
    // A listed bill: the shared action bar and, once in the workflow, the approval footer.
    void updateTableFooterViewAndBottomView();
    TripPlanBottomData bottomData();
    void redReversal();
    void finishRequest();
    QString uploadProgressText(qint64 total) const;
    BaseTableViewCell *makeCell(const RQIndexPath &indexPath);
    RQIndexPath indexPathOfCell(const QWidget *cell) const;
    void reloadVisibleValues(const RQBillAreaCell *except);
    void switchApplicant(const std::function<void()> &apply, bool person);

    RQBillEntity m_dataEntity;
    quint64 m_mode = 0;
    QString m_entryBillName;
    RQError m_error;
    bool m_requestRunning = false;
    bool m_awaitingUpload = false;
    bool m_handedForm = false;
    QPointer<PjPhotoBrowser> m_photoBrowser;
    QPointer<QWidget> m_submitFooter;
    QPointer<TripPlanBottomView> m_bottomBar;
};
