#pragma once

#include "AttachUploadInformation.h"
#include "AttachmentUploadCellDelegate.h"
#include "BaseTableViewController.h"

#include <QList>
#include <QVariantMap>
#include <functional>

// "附件重传": the kept pictures of one bill, sent again one by one or all at once; rows follow
// the uploader's notifications. The right button says "正在上传" while one runs, "全部重传" while
// pictures are left and "上传完毕" when none is.
class AttachmentUploadViewController : public BaseTableViewController, public AttachmentUploadCellDelegate
{
    Q_OBJECT
public:
    explicit AttachmentUploadViewController(const QString &billNumber, QWidget *parent = nullptr);
    ~AttachmentUploadViewController() override;

    const QList<AttachUploadInformation> &dataSource() const { return m_dataSource; }
    QString keyForDataBase() const { return m_keyForDataBase; }
    bool hasUpLoadTask() const;
    QString reUploadButtonTitle() const { return m_buttonTitle; }
    bool reUploadButtonEnabled() const { return m_buttonEnabled; }

    void reUploadButtonPressed(QObject *sender);
    void uploadImageAtIndex(int index);
    void checkUpload();
    void stopAllUploadProgress();
    void uploadManagerDidCompeleteAttachImageUpload(bool success, const QVariantMap &userInfo);
    void uploadSuccessWithResult2(const QVariantMap &userInfo);
    int rowForCellWithImageName(const QString &imageName) const;
    bool shouldGoOnUploadWithImageName(const QString &imageName) const;

    void pressLeftBarButton(QObject *sender) override;
    void pressRightBarButton(QObject *sender) override;
    void attachmentUploadCellDidClickUploadButton(AttachmentUploadCell *cell, QObject *button) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

    // Scales the pause before going back after a cancel (tests: 0).
    static void setDelayScale(double scale);

protected:
    void viewDidLoad() override;

private:
    void setReUploadButton(const QString &title, bool enabled);
    void withStorageAddress(const std::function<void()> &then);
    void reloadRow(int row);

    QList<AttachUploadInformation> m_dataSource;
    QString m_keyForDataBase;
    QString m_buttonTitle;
    bool m_buttonEnabled = false;
};
