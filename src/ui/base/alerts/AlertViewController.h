#pragma once

#include "AlertAction.h"
#include "BaseView.h"

#include <QColor>
#include <QList>
#include <QPointer>

class QAbstractButton;
#include <QLabel>
class RQAlertView;

// The application's own centred alert: a title, a message and a row of equal-width buttons, one
// per action. Built by the class operations, restyled by the caller, then shown once inside a new
// RQAlertView.
class AlertViewController : public BaseView
{
    Q_OBJECT
public:
    // Height of the button row.
    static constexpr int kButtonRowHeight = 45;

    explicit AlertViewController(QWidget *parent = nullptr);

    // The alert takes ownership of the actions.
    static AlertViewController *alertWithTitle(const QString &title, const QString &message,
                                               const QList<AlertAction *> &actionList);
    static AlertViewController *alertWithTitle(const QString &title, const QString &message);
    static AlertViewController *alertWithTitle(const QString &title, const QString &message,
                                               const QString &buttonTitle, AlertAction::Handler block);
    static AlertViewController *alertWithTitle(const QString &title, const QString &message,
                                               const QString &cancelButtonTitle, AlertAction::Handler cancelButtonBlock,
                                               const QString &okButtonTitle, AlertAction::Handler okButtonBlock);
    static AlertViewController *alertWithTitle(const QString &title, const QString &message,
                                               const QString &cancelButtonTitle, const QString &okButtonTitle,
                                               AlertAction::Handler okButtonBlock);

    void show();
    // Lays the alert out, then shows it in a new container over the view (the key window when
    // null). An alert is shown once; a second call does nothing.
    void showInView(QWidget *view);
    void dismiss();
    void pressCancelButton(QObject *sender);
    // Runs the action of the button's tag, then closes the alert when the action says so.
    void pressButton(QAbstractButton *button);

    void layoutAllSubViews();
    void updateFrameHeight();
    void updateButtonBackgroundView();
    void updatesSeparatorLine();

    // Out of line: a guarded pointer needs the whole RQAlertView, which this header only names.
    RQAlertView *alertView() const;
    void setAlertView(RQAlertView *view);
    QLabel *messageLabel() const { return m_messageLabel; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QWidget *buttonBgView() const { return m_buttonBgView; }
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color) { m_separatorColor = color; }
    QList<AlertAction *> alertActionList() const { return m_alertActionList; }
    void addAction(AlertAction *action);
    // The buttons of the row as built by the last layout, left to right.
    QList<QAbstractButton *> buttons() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void awakeFromNib();
    void placeButtonRow();

    QPointer<RQAlertView> m_alertView;
    QPointer<QLabel> m_messageLabel;
    QPointer<QLabel> m_titleLabel;
    QPointer<QWidget> m_buttonBgView;
    QColor m_separatorColor;
    QList<AlertAction *> m_alertActionList;
    bool m_shown = false;
};
