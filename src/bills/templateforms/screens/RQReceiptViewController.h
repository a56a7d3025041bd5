#pragma once

#include "AttachControllerDelegate.h"
#include "AttachUploadInformation.h"
#include "BaseTableViewController.h"
#include "PjPhotoBrowserDelegate.h"
#include "RQAreaTableViewCellDelegate.h"
#include "RQBillFieldHost.h"
#include "RQReceiptBottomViewDelegate.h"
#include "RQReceiptEntity.h"
#include "RQSpeechRecognizer.h"

#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class BaseTabelViewHeaderFooterView;
class PjPhotoBrowser;
class QPushButton;
#include "RQReceiptBottomView.h"
#include "RQReceiptManager.h"

// The bill document screen: any bill whose form the server defines, created, shown, edited and
// acted on. It shows the manager's sections as a table with the server-named action bar under
// it; fields write straight into their rows, lookups hand their choice back to the row that
// opened them, and the actions go through the manager's requests.
class RQReceiptViewController : public BaseTableViewController,
                                public RQReceiptBottomViewDelegate,
                                public RQAreaTableViewCellDelegate,
                                public RQBillFieldHost,
                                public PjPhotoBrowserDelegate,
                                public AttachControllerDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQReceiptViewController");
    static inline const QString kTiaoZhengKey = QStringLiteral("RQReceiptTypeTiaoZheng");

    explicit RQReceiptViewController(QWidget *parent = nullptr);
    ~RQReceiptViewController() override;

    // Entrance 1 "billIn", 2 "billView", 3 "flowTask", 4 "completeFlowTask", 5 "copyTask".
    void setEntranceType(quint64 type);
    quint64 entranceType() const { return m_entranceType; }
    // Only the five known texts change the entrance; an empty text is "billIn"; any other
    // text is kept and sent as it is.
    void setPageStatus(const QString &status);
    QString pageStatus() const { return m_pageStatus; }

    void setBillId(const QString &billId) { m_billId = billId; }
    QString billId() const { return m_billId; }
    void setBillNo(const QString &billNo) { m_billNo = billNo; }
    void setBillInfoId(const QString &billInfoId) { m_billInfoId = billInfoId; }
    void setNodeId(const QString &nodeId) { m_nodeId = nodeId; }
    void setTaskId(const QString &taskId) { m_taskId = taskId; }
    // The list row the bill was opened from (keys "ID", "billNo", "nodeId", "taskId").
    void setInvoiceEntity(const QVariantMap &entity) { m_invoiceEntity = entity; }
    void setBillReloadCallBack(std::function<void(const QString &)> block) { m_billReload = std::move(block); }

    RQReceiptManager *receiptManager() const { return m_manager; }
    RQReceiptBottomView *receiptBottomView() const { return m_bottomView; }

    void reloadReceiptData();
    // Shows a template reply: sections, title and action bar.
    void applyReceipt(const RQReceiptEntity &receipt);
    void updateFooterViewAndBottomView();

    // Actions of the bar.
    void bottomViewAction(qint64 index, const QString &selName) override;
    // The bar's "保存"; with saved, that runs on success instead of loading the bill again.
    void billSave(std::function<void()> saved = {});
    void sendSave(std::function<void()> saved);
    void signAlert();
    void billSubmit(const QString &sender);
    void sendSubmit(const QString &sender);
    // Deletes on the server the photos removed here, then goes on; a failed deletion stops.
    void deleteDroppedPhotos(std::function<void()> then);
    void alertWindow(const QJsonObject &warning);
    void backOutFlow(const QString &key);
    void flowReminders();
    void qryWfTaskAllEmp();
    void sendInfo();
    void oneKeyExpense();
    void oneKeyExpenseSelected(const QJsonObject &entry);
    void gotoRQApprovalRetreaViewController();

    // The over-standard reason written straight after the summary of every remark row (a row of
    // the "remark" area with a "main_remark" column); false when the bill has no such row.
    bool appendOverStandardReason(const QString &reason);

    // Photos: the add tile, the source sheet, the upload run and its completions.
    void didPressedUploadButton();
    void photoSourceChosen(qint64 index);
    void submitImages();
    void uploadCompelete(const QVariantMap &info);
    // 0.6 s after an upload run: the HUD closes, the failed photos leave the list and the counts
    // start again.
    void popViewControlerAndPostNotification();
    // Scales the pause at the end of an upload run (tests: 0).
    static void setDelayScale(double scale);
    QString uploadProgressText(qint64 total) const;

    // The bill's images in the photo browser, from the tapped one; deleting is offered when the
    // images may be edited, and deleting the last closes the browser.
    void attachmentCellDidSelectImage(int index, bool canDelete);
    PjPhotoBrowser *photoBrowser() const;
    // The image row's count line (eight images and more): the screen of all images, which tells
    // when the user left it.
    void showMoreImages();
    void attachHadBeenEdit() override;
    // What an upload run is told about the bill.
    AttachUploadInformation uploadInformation(qint64 pending) const;
    quint64 numberOfPhotosInPhotoBrowser(PjPhotoBrowser *browser) override;
    PjPhotoPtr photoBrowserPhotoAtIndex(PjPhotoBrowser *browser, quint64 index) override;
    bool answersDelete() const override { return true; }
    void photoBrowserDeleteButtonPressedForPhotoAtIndex(PjPhotoBrowser *browser, quint64 index) override;

    // Dictation into the remark area: the record button under the area's title starts and stops
    // it; a recogniser that is not available leaves the button disabled.
    void sayAction();
    void startRecording();
    void speechRecognizerAvailabilityDidChange(bool available);
    RQSpeechRecognizer *speechRecognizer();
    QPushButton *recordButton() const;

    // The budget detail of the amount row's trailing button.
    void didPushViewController();

    // Field cells and lookups.
    void billFieldWillChange(const BaseAreaRef &row, const QString &columnCode) override;
    void billFieldDidChange(const BaseAreaRef &row, const QString &columnCode, QWidget *editedCell) override;
    void billFieldDidEditText(const BaseAreaRef &, const QString &) override { m_edited = true; }
    void billFieldDidSelect(const BaseAreaRef &row, const QString &columnCode) override;
    // The loan switch: the loan and payment areas are shown as it says.
    void billControlCellIsShow(const BaseAreaRef &row, const QString &columnCode, bool isShow) override;
    // The invoice code's scan button: the code read from a picture fills the line's invoice.
    void billFieldDidScan(const BaseAreaRef &row, const QString &columnCode) override;
    void applyScanResult(const BaseAreaRef &row, const QString &text);
    void pushSelectDataSourceWithAreaEntity(const BaseAreaRef &row, const QString &columnCode);
    // Writes a chosen record into the row that asked, then keeps the amounts in step.
    void applyLookupChoice(const BaseAreaRef &row, const QString &columnCode, const QJsonObject &picked);
    // Shows every field's value again, except the one being typed in.
    void refreshFieldValues(QWidget *except = nullptr);

    // Area rows.
    void addTableViewCell(RQAreaTableViewCell *cell) override;
    void deleteTableViewCell(RQAreaTableViewCell *cell) override;
    void shareTableViewCell(RQAreaTableViewCell *cell) override;
    void reverTableViewCell(RQAreaTableViewCell *cell) override;
    void reloadTableViewCell(RQAreaTableViewCell *cell) override;
    // The travel-standard section header's "保存": each standard row becomes a detail line made
    // from the cleared first line, its summary, amount and mapped subject carried over; the
    // lines are replaced by none when there are no standard rows.
    void travelStandardsIntoDetails();
    // What the sharing or write-off editor handed back (none: the line has none any more); the
    // amounts follow.
    void applyShare(const BaseAreaRef &row, const RQAreasRef &list);
    void applyWriteOff(const BaseAreaRef &row, const RQAreasRef &list);

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    double tableViewHeightForFooterInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForFooterInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

    // "<": a bill the user may save and has changed since it loaded or was saved asks first
    // whether to keep it as a draft.
    void pressLeftBarButton(QObject *sender) override;
    bool asksBeforeLeaving() const;
    // Photos added or deleted since the last save, which only a save hands to the bill.
    bool photosWaitForSave() const;

protected:
    void viewDidLoad() override;

private:
    void closeAfter(const QString &key);
    // Shows a load's text; while a save's notice is up, once that notice has had its time.
    void showLoadText(const QString &text);
    enum class RecordState { Idle, Recording, Ending };
    void updateRecordButton();
    void finishRecording();
    void writeDictation(const QString &text);
    bool isRemarkSection(int section) const;
    void pushFillShare(RQAreaTableViewCell *cell, qint64 type);
    BaseTableViewCell *makeCellForRowAtIndexPath(const RQIndexPath &indexPath);
    int sectionOfArea(const BaseAreaRef &row) const;
    void recalculateAfterRowChange(qint64 areaType);
    QString mainLabel(const QString &code) const;
    QString urgeBillNo() const;
    QString oneKeyBillId() const;

    QPointer<RQReceiptManager> m_manager;
    // Every row's columns as they were before the last typed text, to go back to when its
    // amounts would pass the cap.
    QList<QPair<BaseAreaRef, QList<RQColumnEntity>>> m_beforeTyping;
    QPointer<RQReceiptBottomView> m_bottomView;
    QString m_billId;
    QString m_billNo;
    QString m_billInfoId;
    quint64 m_entranceType = 1;
    QString m_pageStatus = QStringLiteral("billIn");
    QString m_nodeId;
    QString m_taskId;
    QVariantMap m_invoiceEntity;
    std::function<void(const QString &)> m_billReload;
    bool m_loaded = false;
    // Changed since loaded or saved (photos upload at once and do not count).
    bool m_edited = false;
    // The save's notice, up while the timer runs, and the text of a load that waits for it.
    QString m_saveNotice;
    QTimer m_saveNoticeTimer;
    std::optional<QString> m_loadTextAfterNotice;
    // The typed field's text before the field wrote into it.
    std::optional<QString> m_typedBefore;
    std::unique_ptr<RQSpeechRecognizer> m_speechRecognizer;
    bool m_speechAvailable = false;
    RecordState m_recordState = RecordState::Idle;
    QPointer<QPushButton> m_recordButton;
    QPointer<PjPhotoBrowser> m_photoBrowser;
};
