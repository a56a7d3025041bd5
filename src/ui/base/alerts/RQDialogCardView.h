#pragma once

#include "BaseView.h"
#include "RQAlertView.h"

#include <QPointer>

class QLabel;
class RQBaseButton;

// The white card of a small choice dialog shown in an RQAlertView: a bold centred title, round
// choice buttons, and "取消" | "确定" along the bottom edge. Cancel closes the dialog; what
// confirm does is the dialog's own.
class RQDialogCardView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kActionBarHeight = 48;

    RQBaseButton *okButton() const { return m_okButton; }
    RQBaseButton *cancelButton() const { return m_cancelButton; }
    RQAlertView *alertView() const { return m_alertView; }

    virtual void pressOKButton() = 0;
    void pressCancelButton();

protected:
    RQDialogCardView(const QString &title, int cornerRadius, QWidget *parent);

    QLabel *titleLabel() const { return m_titleLabel; }
    // "○ title", "● title" when selected, blue when selected; taps are the dialog's to handle.
    RQBaseButton *makeChoiceButton(const QString &name, const QString &title);
    // Made last, so they come last in the tab order.
    void addActionButtons(const QString &cancelName, const QString &okName);
    void showInAlertView();
    void closeAlertView();
    // The title on top and the two buttons at the bottom; the dialog places the rest.
    void layoutTitleAndActions();

    void paintEvent(QPaintEvent *event) override;

private:
    int m_cornerRadius;
    QLabel *m_titleLabel = nullptr;
    RQBaseButton *m_okButton = nullptr;
    RQBaseButton *m_cancelButton = nullptr;
    QPointer<RQAlertView> m_alertView;
};
