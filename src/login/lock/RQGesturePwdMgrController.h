#pragma once

#include "RQLockSettingController.h"

class RQPwdSwitchCell;

// "手势密码": the gesture lock on or off (on needs the login password and a new pattern), the
// pattern's path shown or not, and the pattern change.
class RQGesturePwdMgrController : public RQLockSettingController
{
    Q_OBJECT
public:
    static constexpr int kGestureSwitchTag = 200;
    static constexpr int kShowLineSwitchTag = 300;

    explicit RQGesturePwdMgrController(QWidget *parent = nullptr);

    void pressGesturePasswordSwitch(bool on);
    void pushVerificationPwdController();

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

private:
    void switchChanged(RQPwdSwitchCell *cell, bool on);
};
