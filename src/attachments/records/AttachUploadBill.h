#pragma once

#include <QString>

// What an upload job needs to know of the bill its images belong to; the bill's own model
// answers it, so that the job names the bill, its kind and its applicant.
class AttachUploadBill
{
public:
    virtual ~AttachUploadBill() = default;
    virtual QString uploadBillNumber() const = 0;
    // The bill's kind as the user knows it ("差旅报销单").
    virtual QString uploadBillTypeName() const = 0;
    virtual QString uploadApplicantName() const = 0;
    // The applicant's department id.
    virtual QString uploadApplicantDepartment() const = 0;
    // The bill's amount as it stands ("" counts as 0).
    virtual QString uploadBillAmount() const = 0;
    virtual QString uploadBillMemo() const = 0;
    // Images still to upload.
    virtual qint64 uploadPendingImageCount() const = 0;
};
