#pragma once

#include "RQAccountRequest.h"
#include "RQCountDownButton.h"

#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The "获取验证码" button of a code row and its one way of sending: the screen's first failing
// check is shown and the button is usable again; otherwise the screen's request goes out, the
// server's text is shown, and a success counts 60 seconds down (a failure frees the button).
class RQSmsCodeSender : public QObject
{
public:
    using Tapped = std::function<void()>;
    using Request = std::function<void(const QObject *context, RQAccountRequest::DataBlock done)>;

    RQSmsCodeSender(const QString &buttonName, Tapped tapped, QObject *parent);

    RQCountDownButton *button() const { return m_button; }
    // Lays the button over the cell's own one (which would only count down) in area, once per area.
    void placeIn(QWidget *area);
    // problem: the screen's first failing check, empty when the code may be asked for.
    void send(const QString &problem, const Request &request);

private:
    QString m_buttonName;
    Tapped m_tapped;
    QPointer<RQCountDownButton> m_button;
};
