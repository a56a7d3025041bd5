#pragma once

#include <QString>
#include <QStringList>

// Answers the trip alerts as a user does (a tap on the button, the reason typed then "确定"),
// and keeps what the HUD was told.
namespace triptest {

// The message of the shown, not yet answered alert of that name; empty when none shows up.
QString alertMessage(const QString &objectName);
// Taps the button of that title on the alert of that name; false when there is none.
bool answerAlert(const QString &objectName, const QString &button);
// Types the reason into the reason input of that name and confirms it; false when none shows up
// or the input refused the text and stays open.
bool answerReason(const QString &objectName, const QString &reason);

// Collects the HUD's texts from construction to destruction.
class HudLog
{
public:
    HudLog();
    ~HudLog();
    QStringList texts;
    bool contains(const QString &text) const { return texts.contains(text); }
};

} // namespace triptest
