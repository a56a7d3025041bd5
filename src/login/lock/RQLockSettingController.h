#pragma once

#include "RQPwdGroupedTableController.h"
#include "ZqSwipePasswordData.h"

#include <functional>

class AlertViewController;

// What the gesture and fingerprint lock settings share: the stored lock read each time the
// screen shows, and the on/off switch of one lock, which never leaves both locks on.
class RQLockSettingController : public RQPwdGroupedTableController
{
    Q_OBJECT
public:
    const ZqSwipePasswordData &pwdData() const { return m_pwdData; }
    void reloadUIData();
    void viewWillAppear(bool animated) override;

    // The look of the lock settings' alert texts: 15 points in a dark grey.
    static void styleLockAlertMessage(AlertViewController *alert);

protected:
    explicit RQLockSettingController(QWidget *parent = nullptr);

    // Off clears the lock and says offText. On does nothing when this lock (ownType) is already
    // on; over the other lock it asks switchQuestion first and clears that lock on "确认" (its
    // "取消" puts the switch back); then turnOn runs.
    void turnLockSwitch(bool on, quint64 ownType, const QString &offText, const QString &switchQuestion,
                        const std::function<void()> &turnOn);

    ZqSwipePasswordData m_pwdData;
};
