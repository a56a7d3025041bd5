#pragma once

#include "BaseTableViewController.h"
#include "RQTextField.h"
#include "RQTextFieldDelegate.h"

#include <QPointer>
#include <QString>

class RQCountDownButton;
class RQSmsCodeSender;

// Changes one item of the signed-in user's profile: the mobile number (with an SMS code), the
// e-mail address, the ID-card number, the English family or given name, the nationality. The
// field starts empty; "确定" checks it, sends it, and on the server's consent stores it in the
// user record, posts "uploadDataSuccessNoteName" and goes back.
class RQEditPersonDataController : public BaseTableViewController, public RQTextFieldDelegate
{
    Q_OBJECT
public:
    enum EditType : qint64 {
        EditPhone = 101,
        EditEmail = 102,
        EditIdCard = 103,
        EditFirstName = 104,
        EditSecondName = 105,
        EditNationality = 106,
    };

    static inline const QString kScreenName = QStringLiteral("RQEditPersonDataController");
    static inline const char *const kUploadDataSuccessNote = "uploadDataSuccessNoteName";

    explicit RQEditPersonDataController(qint64 type, QWidget *parent = nullptr);

    qint64 type() const { return m_type; }
    RQCountDownButton *codeBtn() const;
    RQTextField *inputField() const { return m_inputField; }
    RQTextField *codeField() const { return m_codeField; }

    // The first failing check's text, or empty when the input may be sent.
    QString checkInputDatas() const;
    QString checkGetCodeNeedInputDatas() const;
    void footBtnClick();
    void countDownBtnClick();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;

    void textFieldDidEndEditing(RQTextField *textField) override;

protected:
    void viewDidLoad() override;

private:
    void storeText(int tag, const QString &text);
    void readFields();
    void sendChange();
    void changeAccepted();
    RQSmsCodeSender *codeSender();

    qint64 m_type;
    QPointer<RQSmsCodeSender> m_codeSender;
    QPointer<RQTextField> m_inputField;
    QPointer<RQTextField> m_codeField;
    bool m_focusedFirstField = false;
    QString m_phoneNum;
    QString m_email;
    QString m_idcard;
    QString m_phoneCode;
    QString m_firstName;
    QString m_secondName;
    QString m_nationality;
    QString m_nationalityKey;
};
