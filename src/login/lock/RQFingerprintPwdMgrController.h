#pragma once

#include "RQPwdGroupedTableController.h"
#include "ZqSwipePasswordData.h"

// "指纹密码": the fingerprint lock on (after a fingerprint check, or the login password as its
// fallback) or off.
class RQFingerprintPwdMgrController : public RQPwdGroupedTableController
{
    Q_OBJECT
public:
    explicit RQFingerprintPwdMgrController(QWidget *parent = nullptr);

    const ZqSwipePasswordData &pwdData() const { return m_pwdData; }
    void reloadUIData();
    void kaiGuanSwitchChange(bool on);
    void confirmFingerprint();
    void pushVerificationPwdController();

    void viewWillAppear(bool animated) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

private:
    void handleFingerprintReply(bool success, int errorCode);

    ZqSwipePasswordData m_pwdData;
};
