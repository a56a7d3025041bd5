#include "RQSmsCodeSender.h"

#include "RQCountDownButton.h"
#include "RQProgressHUB.h"

#include <QJsonValue>
#include <QWidget>

RQSmsCodeSender::RQSmsCodeSender(const QString &buttonName, Tapped tapped, QObject *parent)
    : QObject(parent), m_buttonName(buttonName), m_tapped(std::move(tapped))
{
}

void RQSmsCodeSender::placeIn(QWidget *area)
{
    if (!area)
        return;
    if (!m_button || m_button->parentWidget() != area) {
        m_button = RQCountDownButton::codeButton(area);
        m_button->setObjectName(m_buttonName);
        m_button->addToucheHandler([this](RQCountDownButton *button, qint64) {
            // Off until the answer, so a second tap cannot send a second code.
            button->setEnabled(false);
            if (m_tapped)
                m_tapped();
        });
    }
    m_button->raise();
}

void RQSmsCodeSender::send(const QString &problem, const Request &request)
{
    if (!problem.isEmpty()) {
        RQProgressHUB::showWithText(problem);
        if (m_button)
            m_button->setEnabled(true);
        return;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    QPointer<RQSmsCodeSender> self(this);
    request(this, [self](bool success, const QJsonValue &, const RQError &error) {
        RQProgressHUB::showWithText(error.domain());
        if (!self || !self->m_button)
            return;
        if (success)
            self->m_button->startCodeCountDown(60);
        else
            self->m_button->setEnabled(true);
    });
}
