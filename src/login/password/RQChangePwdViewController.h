#pragma once

#include "BaseTableViewController.h"
#include "RQTextFieldDelegate.h"

#include <QPointer>

#include "RQTextField.h"

class RQButton;

// Changes the signed-in user's password: the current one and the new one twice. After the
// server accepts, the session ends and a fresh login screen opens over the root screen.
class RQChangePwdViewController : public BaseTableViewController, public RQTextFieldDelegate
{
    Q_OBJECT
public:
    explicit RQChangePwdViewController(QWidget *parent = nullptr);

    QString oldPwd() const { return m_oldPwd; }
    QString firstNewPwd() const { return m_firstNewPwd; }
    QString secondNewPwd() const { return m_secondNewPwd; }
    RQButton *confirmButton() const;
    // The field of a row (0 current, 1 new, 2 repetition) once its cell is made.
    RQTextField *textFieldAtRow(int row) const;

    // Opened from the password-rule warning: no back and no right button, so only a successful
    // change leaves the screen.
    void setHidesNavigationButtons(bool hides) { m_hidesNavigationButtons = hides; }

    void confirmBtnClick();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void textFieldDidEndEditing(RQTextField *textField) override;

protected:
    void viewDidLoad() override;

private:
    void initViews();
    void storeText(int row, const QString &text);
    // The first missing or mismatching input, as the text to show; empty when all is well.
    QString checkInputDatas() const;

    QString m_oldPwd;
    QString m_firstNewPwd;
    QString m_secondNewPwd;
    QPointer<RQTextField> m_fields[3];
    bool m_hidesNavigationButtons = false;
};
