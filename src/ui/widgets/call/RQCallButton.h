#pragma once

#include <QPointer>
#include <QPushButton>

class AlertViewController;

// A telephone number shown as a tappable link. A tap never dials at once: it asks first, showing
// the number with "复制" (copy to the clipboard) and, where this machine can dial, "呼叫".
class RQCallButton : public QPushButton
{
    Q_OBJECT
public:
    explicit RQCallButton(QWidget *parent = nullptr);

    // The number as shown; the button hides its tap when nothing in it can be dialled.
    void setNumber(const QString &number);
    QString number() const { return m_number; }

    // The one way a number is offered for a call, the desktop's stand-in for the phone's dial
    // prompt (rows that are not this button ask the same way); null when the text holds no digit
    // to dial.
    static AlertViewController *showCallNumber(const QString &number, QWidget *over = nullptr);

    // The question last asked by showCallNumber, while it is open.
    static AlertViewController *openQuestion();

private:
    QString m_number;
};
