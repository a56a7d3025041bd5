#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class RQReceiptManager;

// The catalogue of the check rules a template reply can name in CHECK_SETTING. Names are looked
// up in one fixed table of our own rules; a rule that fails has shown its one message.
class RQReceiptCheckSetting
{
public:
    // The rule's answer (true passes); none when no rule has that name (it is skipped).
    static std::optional<bool> run(const QString &name, RQReceiptManager &manager);
    // Every name the table knows, in catalogue order.
    static QStringList ruleNames();
    // The message of a rule that names itself: "-[RQReceiptManager(Check) name]".
    static QString ownName(const QString &rule);
};
