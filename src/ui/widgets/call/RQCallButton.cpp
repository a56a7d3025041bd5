#include "RQCallButton.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQTelephone.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
QPointer<AlertViewController> &lastQuestion()
{
    static QPointer<AlertViewController> question;
    return question;
}
} // namespace

RQCallButton::RQCallButton(QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("callButton"));
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFont(RQFont::systemFontOfSize(14));
    setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; color: %1; }")
                      .arg(RQColor::importantBlueColor().name()));
    connect(this, &QPushButton::clicked, this, [this] { showCallNumber(m_number, window()); });
}

void RQCallButton::setNumber(const QString &number)
{
    m_number = number;
    setText(number);
    setEnabled(!RQTelephone::dialableNumber(number).isEmpty());
}

AlertViewController *RQCallButton::showCallNumber(const QString &number, QWidget *over)
{
    const QString dialable = RQTelephone::dialableNumber(number);
    if (dialable.isEmpty())
        return nullptr;
    const QString shown = number.trimmed();
    QList<AlertAction *> actions;
    actions << AlertAction::actionWithTitle(QStringLiteral("取消"), AlertAction::StyleGray, nullptr);
    actions << AlertAction::actionWithTitle(QStringLiteral("复制"), AlertAction::StylePlain, [shown](AlertAction *) {
        QGuiApplication::clipboard()->setText(shown);
        RQProgressHUB::showWithText(QStringLiteral("号码已复制"));
    });
    const bool canDial = RQTelephone::canDial();
    if (canDial) {
        actions << AlertAction::actionWithTitle(QStringLiteral("呼叫"), AlertAction::StylePlain, [dialable](AlertAction *) {
            if (!RQTelephone::dial(dialable))
                RQProgressHUB::showErrorWithText(QStringLiteral("无法拨打电话"));
        });
    }
    const QString message = canDial ? shown : shown + QStringLiteral("\n本机无法拨打电话，可复制号码");
    AlertViewController *alert = AlertViewController::alertWithTitle(QStringLiteral("拨打电话"), message, actions);
    alert->setObjectName(QStringLiteral("callQuestion"));
    lastQuestion() = alert;
    alert->showInView(over);
    return alert;
}

AlertViewController *RQCallButton::openQuestion()
{
    return lastQuestion().data();
}

#include "moc_RQCallButton.cpp"
