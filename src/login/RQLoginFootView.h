#pragma once

#include "BaseView.h"

class RQBaseButton;
class RQButton;

// Below the login rows: the remember-password switch, the way into password recovery and the
// login button.
class RQLoginFootView : public BaseView
{
    Q_OBJECT
public:
    explicit RQLoginFootView(QWidget *parent = nullptr);

    RQBaseButton *conserveButton() const { return m_conserveButton; }
    RQBaseButton *getBackPwd() const { return m_getBackPwd; }
    RQButton *confirmButton() const { return m_confirmButton; }

    QSize sizeHint() const override { return QSize(375, 140); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    RQBaseButton *m_conserveButton = nullptr;
    RQBaseButton *m_getBackPwd = nullptr;
    RQButton *m_confirmButton = nullptr;
};
