#pragma once

#include "BaseView.h"
#include "QrnActionSheetDelegate.h"
#include "RQAlertView.h"
#include "RQTextField.h"

#include <QPushButton>

#include <QPointer>
#include <functional>

class QAbstractButton;
class AlertViewController;

// The testers' hidden dialog: shows the stored gateway and mobile-service addresses and the
// platform code, offers the known environments and platform codes for a quick choice, checks
// the input and stores it so that the next request goes to the new environment.
class RQAlertSetIPView : public BaseView, public QrnActionSheetDelegate
{
    Q_OBJECT
public:
    // Gateway host, gateway port, mobile host, mobile port, platform.
    using Block = std::function<void(const QString &, const QString &, const QString &, const QString &,
                                     const QString &)>;

    static constexpr int kEnvironmentSheetTag = 1;
    static constexpr int kPlatformSheetTag = 2;

    explicit RQAlertSetIPView(QWidget *parent = nullptr);

    // Shows the dialog in a new alert container; the block (may be empty) gets the confirmed
    // values. While one dialog is open a second call shows nothing and answers the open one.
    static RQAlertSetIPView *showWithBlock(Block block);
    // The dialog open now, if any.
    static RQAlertSetIPView *shownView();

    RQTextField *ipGatewayTextField() const { return m_ipGatewayTextField; }
    RQTextField *portGatewayTextField() const { return m_portGatewayTextField; }
    RQTextField *ipDvmobileTextField() const { return m_ipDvmobileTextField; }
    RQTextField *portDvmobileTextField() const { return m_portDvmobileTextField; }
    RQTextField *platformTextField() const { return m_platformTextField; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *fastSelectedIPButton() const { return m_fastSelectedIPButton; }
    QPushButton *modifyPlatformButton() const { return m_modifyPlatformButton; }
    QPushButton *switchHttpsButton() const { return m_switchHttpsButton; }
    RQAlertView *alertView() const { return m_alertView; }

    void pressFastSwitchIPButton(QObject *sender);
    void pressModifyPlatform(QObject *sender);
    void sheetViewDidSelectIndex(qint64 index, const QString &title, QrnActionSheet *sender) override;
    void pressOKButton(QObject *sender);
    void pressCancelButton(QObject *sender);
    void pressSwitchHttpsButton(QAbstractButton *sender);
    // A plain alert with one field for the platform code.
    AlertViewController *alertPlatformView();

private:
    RQTextField *addField(const QString &name, const QString &caption, int y, qint64 keyboardType);
    QPushButton *addButton(const QString &name, const QString &title);

    QPointer<RQTextField> m_ipGatewayTextField;
    QPointer<RQTextField> m_portGatewayTextField;
    QPointer<RQTextField> m_ipDvmobileTextField;
    QPointer<RQTextField> m_portDvmobileTextField;
    QPointer<RQTextField> m_platformTextField;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_fastSelectedIPButton;
    QPointer<QPushButton> m_modifyPlatformButton;
    QPointer<QPushButton> m_switchHttpsButton;
    QPointer<RQAlertView> m_alertView;
    Block m_block;
};
