#include "AttachmentUploadViewController.h"

#include "AlertViewController.h"
#include "AttachUploadNotification.h"
#include "AttachmentUploadCell.h"
#include "BaseNavigationController.h"
#include "RQAlertView.h"
#include "RQAttachmentRequest.h"
#include "RQBaseButton.h"
#include "RQFont.h"
#include "RQHTTPManager.h"
#include "RQHTTPTask.h"
#include "RQNavigationItem.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQUploadManager.h"
#include "TVXSingleEntity.h"
#include "ThirdPartyManager.h"

#include <QPointer>
#include <QTimer>

namespace {

// A picture kept from a bill that had no number yet cannot be linked to it.
const QString kNoBillNumberText = QStringLiteral("单据未保存，无法重传，请在单据中重新添加");

double &attachmentUploadDelayScale()
{
    static double scale = 1.0;
    return scale;
}

} // namespace

AttachmentUploadViewController::AttachmentUploadViewController(const QString &billNumber, QWidget *parent)
    : BaseTableViewController(parent)
    , m_keyForDataBase(billNumber)
{
    setObjectName(QStringLiteral("attachmentUpload"));
    m_dataSource = RQUploadManager::keptUploadsWithBillNumber(billNumber);
}

AttachmentUploadViewController::~AttachmentUploadViewController()
{
    RQNotificationCenter::removeObserver(this);
}

void AttachmentUploadViewController::setDelayScale(double scale)
{
    attachmentUploadDelayScale() = scale;
}

void AttachmentUploadViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("附件重传"));
    setHidesPlainTableViewLines(true);
    // The rows draw their own lines.
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    QPointer<AttachmentUploadViewController> self(this);
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kUploadManagerHasUploadSuccessedNotification),
                                      [self](const RQNotification &note) {
                                          if (self)
                                              self->uploadManagerDidCompeleteAttachImageUpload(true, note.object.toMap());
                                      });
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kUploadManagerHasUploadFailedNotification),
                                      [self](const RQNotification &note) {
                                          if (self)
                                              self->uploadManagerDidCompeleteAttachImageUpload(false, note.object.toMap());
                                      });
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kUploadManagerHasUploadSuccessedWithResult2Notification),
                                      [self](const RQNotification &note) {
                                          if (self)
                                              self->uploadSuccessWithResult2(note.object.toMap());
                                      });
    if (hasUpLoadTask())
        setReUploadButton(QStringLiteral("正在上传"), false);
    else
        setReUploadButton(QStringLiteral("全部重传"), true);
    tableView()->reloadData();
}

void AttachmentUploadViewController::setReUploadButton(const QString &title, bool enabled)
{
    m_buttonTitle = title;
    m_buttonEnabled = enabled;
    setRightBarButtonWithTarget(this, title, QString());
    RQBaseButton *button = rightBarButton();
    button->setObjectName(QStringLiteral("reUploadAllButton"));
    button->setTitleFont(RQFont::UIFontOfSize(15));
    button->setStyleSheet(QStringLiteral("border: 1px solid white; border-radius: 3px; background: transparent; padding: 0px;"));
    // A 75 by 25 frame: the four characters of a title sit inside it with room on both sides.
    button->setFixedSize(75, 25);
    emit navigationItem()->changed();
    // A disabled button ignores taps.
    button->setEnabled(enabled);
}

bool AttachmentUploadViewController::hasUpLoadTask() const
{
    RQUploadManager *uploader = RQUploadManager::shareManager();
    for (const AttachUploadInformation &job : m_dataSource) {
        if (uploader->hasUploadTaskForName(job.imageName))
            return true;
    }
    return false;
}

void AttachmentUploadViewController::pressRightBarButton(QObject *sender)
{
    if (m_buttonEnabled)
        reUploadButtonPressed(sender);
}

void AttachmentUploadViewController::reUploadButtonPressed(QObject *)
{
    ThirdPartyManager::logEventID(QStringLiteral("operation_reupload_attachments"), QStringLiteral("附件重传"));
    ThirdPartyManager::logEventID(QStringLiteral("M00010"), QStringLiteral("附件管理"), QStringLiteral("重新上传附件"), true);
    if (m_dataSource.isEmpty())
        return;
    QPointer<AttachmentUploadViewController> self(this);
    withStorageAddress([self] {
        if (!self)
            return;
        for (int i = 0; i < self->m_dataSource.size(); ++i)
            self->uploadImageAtIndex(i);
        // Jobs already done start nothing; the button then tells what is left.
        if (self->hasUpLoadTask())
            self->setReUploadButton(QStringLiteral("正在上传"), false);
        else
            self->checkUpload();
    });
}

void AttachmentUploadViewController::withStorageAddress(const std::function<void()> &then)
{
    // After a restart the storage address is not known yet: the gateway names it first.
    if (!TVXSingleEntity::share().storageUrlString().isEmpty()) {
        then();
        return;
    }
    QPointer<AttachmentUploadViewController> self(this);
    RQProgressHUB::showLoadingWithText(QString());
    RQAttachmentRequest::requestStorageAddress(this, [self, then](bool known) {
        RQProgressHUB::dismiss();
        if (!self)
            return;
        if (!known) {
            RQProgressHUB::showWithText(QStringLiteral("影像系统异常"));
            self->checkUpload();
            self->tableView()->reloadData();
            return;
        }
        then();
    });
}

void AttachmentUploadViewController::uploadImageAtIndex(int index)
{
    if (index < 0 || index >= m_dataSource.size())
        return;
    AttachUploadInformation &job = m_dataSource[index];
    if (job.uploadCompelete) {
        checkUpload();
        return;
    }
    if (job.billnumber.isEmpty()) {
        job.errorInfo = kNoBillNumberText;
        reloadRow(index);
        return;
    }
    job.progress = 0;
    QVariantMap parameters = job.jsonDictionary().toVariantMap();
    const QString imageName = job.imageName;
    // Results reach the screen only through the uploader's notifications.
    RQUploadManager::shareManager()->uploadAttachmentWithParameters(parameters, job.image, true, imageName,
                                                                    RQUploadManager::shareManager(), {});
    reloadRow(index);
}

void AttachmentUploadViewController::reloadRow(int row)
{
    if (auto *cell = qobject_cast<AttachmentUploadCell *>(tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0))))
        cell->setInfo(m_dataSource.at(row));
    else
        tableView()->reloadData();
}

void AttachmentUploadViewController::checkUpload()
{
    if (hasUpLoadTask()) {
        setReUploadButton(QStringLiteral("正在上传"), false);
        return;
    }
    if (RQUploadManager::keptUploadsWithBillNumber(m_keyForDataBase).isEmpty())
        setReUploadButton(QStringLiteral("上传完毕"), false);
    else
        setReUploadButton(QStringLiteral("全部重传"), true);
}

void AttachmentUploadViewController::stopAllUploadProgress()
{
    for (const AttachUploadInformation &job : std::as_const(m_dataSource)) {
        if (RQHTTPTask *task = RQUploadManager::shareManager()->uploadTaskForName(job.imageName))
            task->cancel();
    }
    QPointer<AttachmentUploadViewController> self(this);
    QTimer::singleShot(int(1000 * attachmentUploadDelayScale()), this, [self] {
        if (self && self->navigationController())
            self->navigationController()->popViewControllerAnimated(true);
    });
}

void AttachmentUploadViewController::uploadManagerDidCompeleteAttachImageUpload(bool success, const QVariantMap &userInfo)
{
    const int row = rowForCellWithImageName(userInfo.value(QStringLiteral("imageName")).toString());
    if (row < 0)
        return;
    AttachUploadInformation &job = m_dataSource[row];
    job.uploadCompelete = success;
    job.errorInfo = success ? QStringLiteral("上传完成") : userInfo.value(QStringLiteral("error")).toString();
    reloadRow(row);
    checkUpload();
}

void AttachmentUploadViewController::uploadSuccessWithResult2(const QVariantMap &userInfo)
{
    if (userInfo.value(QStringLiteral("billnumber")).toString() != m_keyForDataBase)
        return;
    for (AttachUploadInformation &job : m_dataSource) {
        job.uploadCompelete = true;
        job.errorInfo = QStringLiteral("上传完成");
    }
    tableView()->reloadData();
    setReUploadButton(QStringLiteral("上传完毕"), false);
}

int AttachmentUploadViewController::rowForCellWithImageName(const QString &imageName) const
{
    for (int i = 0; i < m_dataSource.size(); ++i) {
        if (m_dataSource.at(i).imageName == imageName)
            return i;
    }
    return -1;
}

bool AttachmentUploadViewController::shouldGoOnUploadWithImageName(const QString &imageName) const
{
    return !m_dataSource.isEmpty() && m_dataSource.first().imageName == imageName;
}

void AttachmentUploadViewController::pressLeftBarButton(QObject *sender)
{
    if (!hasUpLoadTask()) {
        BaseTableViewController::pressLeftBarButton(sender);
        return;
    }
    QPointer<AttachmentUploadViewController> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("注意"), QStringLiteral("您正在上传附件,是否取消?"), QStringLiteral("否"), QStringLiteral("是"),
        [self](AlertAction *) {
            if (self)
                self->stopAllUploadProgress();
        });
    alert->setObjectName(QStringLiteral("cancelReUploadAlert"));
    alert->show();
}

void AttachmentUploadViewController::attachmentUploadCellDidClickUploadButton(AttachmentUploadCell *cell, QObject *)
{
    const QString imageName = cell->info().imageName;
    QPointer<AttachmentUploadViewController> self(this);
    withStorageAddress([self, imageName] {
        if (!self)
            return;
        self->uploadImageAtIndex(self->rowForCellWithImageName(imageName));
        if (self->hasUpLoadTask())
            self->setReUploadButton(QStringLiteral("正在上传"), false);
    });
}

int AttachmentUploadViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.size());
}

BaseTableViewCell *AttachmentUploadViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = new AttachmentUploadCell();
    cell->setObjectName(QStringLiteral("attachmentUploadCell_%1").arg(indexPath.row));
    cell->setDelegate(this);
    if (indexPath.row >= 0 && indexPath.row < m_dataSource.size())
        cell->setInfo(m_dataSource.at(indexPath.row));
    return cell;
}

double AttachmentUploadViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 77;
}

#include "moc_AttachmentUploadViewController.cpp"
