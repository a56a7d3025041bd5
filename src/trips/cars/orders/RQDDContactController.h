#pragma once

#include "BaseTableViewController.h"
#include "RQDDPhoneCell.h"
#include "RQPhoneContactCell.h"

#include <QPointer>

class RQButton;

// Told the contact the fast-car contact form confirmed.
class RQDDContactVCDelegate
{
public:
    virtual ~RQDDContactVCDelegate() = default;
    virtual void ddContactConfirmContactName(const QString &name, const QString &telNumber) = 0;
};

// "新增快车联系人": the passenger's name with the address-book button, and the phone number.
// Only a person chosen in the address book changes them: a number typed into the field is not
// taken. "确定" hands the name and number to the delegate and goes back.
class RQDDContactController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr int kRowCount = 2;

    explicit RQDDContactController(const QString &contactName, const QString &telNumber, QWidget *parent = nullptr);

    // Held weakly: the delegate object's going away leaves the form without one.
    void setDelegate(RQDDContactVCDelegate *delegate, QObject *delegateObject);
    QString contactName() const { return m_contactName; }
    QString telNumber() const { return m_telNumber; }

    // The rows while they show.
    RQPhoneContactCell *nameCell() const { return m_nameCell; }
    RQDDPhoneCell *phoneCell() const { return m_phoneCell; }
    RQButton *confirmButton();

    void contactBtnClick();
    void confirmClick();
    // A person the address book handed back.
    void loadContactDidSelectContactName(const QString &name, const QString &telNumber);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QString m_contactName;
    QString m_telNumber;
    RQDDContactVCDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    QPointer<RQPhoneContactCell> m_nameCell;
    QPointer<RQDDPhoneCell> m_phoneCell;
};
