#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>

#include "RQCountDownButton.h"

class QLabel;
class RQTextField;

// A caption, a code field and the area of the "获取验证码" button. The cell's own button only
// counts down; screens that send a request first put their own button into codeBgView.
class RQPhoneCodeCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQPhoneCodeCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    RQTextField *textField() const { return m_textField; }
    QWidget *codeBgView() const { return m_codeBgView; }
    RQCountDownButton *codeBtn() const { return m_codeBtn; }

    void addCountDownBtn();
    void startCountDown();

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    RQTextField *m_textField = nullptr;
    QWidget *m_codeBgView = nullptr;
    QPointer<RQCountDownButton> m_codeBtn;
};
