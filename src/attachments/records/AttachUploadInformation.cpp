#include "AttachUploadInformation.h"

#include "AttachUploadBill.h"
#include "RQMoney.h"
#include "UserInfo.h"

#include <QDateTime>

TVX_REGISTER_RECORD(AttachUploadInformation)

AttachUploadInformation AttachUploadInformation::attachInfoWithReceiptManager(const AttachUploadBill &manager)
{
    AttachUploadInformation job;
    if (const std::optional<UserInfo> user = UserInfo::userInfo()) {
        job.userAccount = user->ID;
        job.branchCode = user->corpname;
    }
    job.userName = manager.uploadApplicantName();
    job.billnumber = manager.uploadBillNumber();
    job.departmentCode = manager.uploadApplicantDepartment();
    job.totalAmount = RQMoney::fromText(manager.uploadBillAmount()).value_or(RQMoney()).toText();
    job.billDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    job.pageCount = manager.uploadPendingImageCount();
    job.memo = manager.uploadBillMemo();
    job.billType = manager.uploadBillTypeName();
    return job;
}

AttachUploadInformation AttachUploadInformation::attachInfoWithDataEntity(const AttachUploadBill &bill)
{
    return attachInfoWithReceiptManager(bill);
}

AttachUploadInformation AttachUploadInformation::attachInfoWithBillNumber(const QString &billNumber, qint64 billType,
                                                                          const QString &amount, const QString &memo,
                                                                          qint64 imageCount)
{
    AttachUploadInformation job;
    const std::optional<UserInfo> user = UserInfo::userInfo();
    if (user) {
        job.userAccount = user->ID;
        job.userName = user->name;
        job.branchCode = user->corpname;
        job.departmentCode = user->depatementId;
    }
    job.billnumber = billNumber;
    job.totalAmount = RQMoney::fromText(amount).value_or(RQMoney()).toText();
    job.memo = memo;
    job.billDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    job.billType = billType == 0 ? QStringLiteral("申请单") : billType == 1 ? QStringLiteral("报销单") : QString();
    job.pageCount = imageCount;
    return job;
}

#include "moc_AttachUploadInformation.cpp"
