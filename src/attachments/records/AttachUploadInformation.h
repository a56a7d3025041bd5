#pragma once

#include "BaseEntity.h"

class AttachUploadBill;

#include <QImage>

// The upload job of one bill's images: what the uploader is told about the bill, and one row
// of the local store's "AttachUpload" list for the re-upload screens.
class AttachUploadInformation : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString billnumber MEMBER billnumber)
    Q_PROPERTY(qint64 pageCount MEMBER pageCount)
    Q_PROPERTY(QString imageName MEMBER imageName)
    Q_PROPERTY(QString billType MEMBER billType)
    Q_PROPERTY(QString billDate MEMBER billDate)
    Q_PROPERTY(QString userName MEMBER userName)
    Q_PROPERTY(QString userAccount MEMBER userAccount)
    Q_PROPERTY(QString imageSize MEMBER imageSize)
    Q_PROPERTY(QString memo MEMBER memo)
    Q_PROPERTY(QString totalAmount MEMBER totalAmount)
    Q_PROPERTY(QString fileIndex MEMBER fileIndex)
    Q_PROPERTY(QString branchCode MEMBER branchCode)
    Q_PROPERTY(QString departmentCode MEMBER departmentCode)
    Q_PROPERTY(QString objectID MEMBER objectID)
    Q_PROPERTY(bool uploadCompelete MEMBER uploadCompelete)
    Q_PROPERTY(QString errorInfo MEMBER errorInfo)
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(qint64 failNumber MEMBER failNumber)
    TVX_RECORD(AttachUploadInformation)
public:
    QString billnumber;
    // The image of a single re-upload job; not part of the record's forms.
    QImage image;
    qint64 pageCount = 0;
    QString imageName;
    QString billType;
    QString billDate;
    QString userName;
    QString userAccount;
    QString imageSize;
    QString memo;
    QString totalAmount;
    QString fileIndex;
    QString branchCode;
    QString departmentCode;
    QString objectID;
    bool uploadCompelete = false;
    QString errorInfo;
    double progress = 0;
    qint64 failNumber = 0;

    // The job of a bill on a server-defined form: the bill's number, kind, applicant and
    // department, its amount with two decimals and its remark; the signed-in user's id and
    // corporation; now as its date.
    static AttachUploadInformation attachInfoWithReceiptManager(const AttachUploadBill &manager);
    // The job of a field-list bill; the bill answers the same questions ("报销单" or "申请单"
    // as its kind, the acting-for person as applicant).
    static AttachUploadInformation attachInfoWithDataEntity(const AttachUploadBill &bill);
    // A job from plain values for the signed-in user: bill type 0 "申请单", 1 "报销单".
    static AttachUploadInformation attachInfoWithBillNumber(const QString &billNumber, qint64 billType,
                                                           const QString &amount, const QString &memo,
                                                           qint64 imageCount);
};
