#pragma once

#include "BaseTableViewController.h"
#include "RQFeedbackHeadView.h"
#include "RQTextFieldDelegate.h"

#include <QPointer>
#include <QString>

class RQTextField;

// "意见反馈": an opinion with a mobile number and an e-mail address for the answer, checked
// and sent with "doFeedbackApp"; on success the navigation goes back to its root.
class RQFeedbackViewController : public BaseTableViewController, public RQTextFieldDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQFeedbackViewController");
    static constexpr int kMaxFeedbackLength = 500;

    explicit RQFeedbackViewController(QWidget *parent = nullptr);

    QString feedbackMsg() const { return m_feedbackMsg; }
    QString phoneNumber() const { return m_phoneNumber; }
    QString email() const { return m_email; }
    RQFeedbackHeadView *headView() const { return m_headView; }
    RQTextField *fieldOfRow(int row) const;

    // The first failing check's text, or empty.
    QString checkInputDatas() const;
    void confirmClick();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void textFieldDidEndEditing(RQTextField *textField) override;

protected:
    void viewDidLoad() override;

private:
    void readInputs();

    QString m_feedbackMsg;
    QString m_phoneNumber;
    QString m_email;
    QPointer<RQFeedbackHeadView> m_headView;
    QPointer<RQTextField> m_fields[2];
};
