#include "TripAlertAnswerer.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "RQHUDPrompt.h"
#include "TestSupport.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQCustomAlertView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace triptest {

namespace {

template<class T>
T *shown(const QString &name)
{
    T *found = nullptr;
    tvx::test::waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *candidate = qobject_cast<T *>(widget);
            if (candidate && candidate->objectName() == name && !candidate->property("tvxAnswered").toBool()) {
                found = candidate;
                return true;
            }
        }
        return false;
    });
    return found;
}

HudLog *&current()
{
    static HudLog *log = nullptr;
    return log;
}

} // namespace

QString alertMessage(const QString &objectName)
{
    AlertViewController *alert = shown<AlertViewController>(objectName);
    return alert && alert->messageLabel() ? alert->messageLabel()->text() : QString();
}

bool answerAlert(const QString &objectName, const QString &button)
{
    AlertViewController *alert = shown<AlertViewController>(objectName);
    if (!alert)
        return false;
    for (QAbstractButton *candidate : alert->buttons()) {
        if (candidate->text() == button) {
            alert->setProperty("tvxAnswered", true);
            candidate->click();
            return true;
        }
    }
    return false;
}

bool answerReason(const QString &objectName, const QString &reason)
{
    RQCustomAlertView *input = shown<RQCustomAlertView>(objectName);
    if (!input || !input->textView())
        return false;
    tvx::test::replaceText(input->textView(), reason);
    // A refused text (blank, too long) keeps the input: it stays open for another answer.
    input->content()->okButton()->click();
    if (!input->isClosed())
        return false;
    input->setProperty("tvxAnswered", true);
    return true;
}

HudLog::HudLog()
{
    current() = this;
    RQHUDPrompt::Handlers handlers;
    handlers.showText = [](const QString &text) {
        if (current() && !text.isEmpty())
            current()->texts.append(text);
    };
    handlers.showLoading = [](const QString &) {};
    handlers.dismiss = [] {};
    RQHUDPrompt::install(handlers);
}

HudLog::~HudLog()
{
    RQHUDPrompt::install({});
    current() = nullptr;
}

} // namespace triptest
