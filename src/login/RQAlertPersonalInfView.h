#pragma once

#include "BaseView.h"
#include "RQAlertView.h"

#include <QPointer>
#include <functional>

class QLineEdit;
class UserInfo;

// Asks the signed-in user for the mobile number, e-mail address and identity-card number and
// checks them; the completion action receives the record with the typed values (not stored).
class RQAlertPersonalInfView : public BaseView
{
    Q_OBJECT
public:
    using Block = std::function<void(UserInfo &user)>;

    explicit RQAlertPersonalInfView(QWidget *parent = nullptr);

    static RQAlertPersonalInfView *showWithBlock(Block block);

    void pressOKButton(QObject *sender = nullptr);
    void pressCancelButton(QObject *sender = nullptr);

    QLineEdit *phoneTextField() const { return m_phoneTextField; }
    QLineEdit *emailTextField() const { return m_emailTextField; }
    QLineEdit *idcardTextField() const { return m_idcardTextField; }
    RQAlertView *alertView() const { return m_alertView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineEdit *m_phoneTextField = nullptr;
    QLineEdit *m_emailTextField = nullptr;
    QLineEdit *m_idcardTextField = nullptr;
    QWidget *m_okButton = nullptr;
    QWidget *m_cancelButton = nullptr;
    Block m_block;
    QPointer<RQAlertView> m_alertView;
};
