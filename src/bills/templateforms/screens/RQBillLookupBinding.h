#pragma once

#include "BaseAreaEntity.h"

#include <QJsonObject>
#include <QString>
#include <functional>

class RQBillDataChooseController;

// Keeps a field's lookup tied to the row and column that opened it. A subject tree answers a
// choice made below its top level by a notification; only the chooser that is still open hears
// it, and only for as long as it is open, so a choice never lands in another row, another
// screen's row or a row of a chooser left earlier without a choice.
class RQBillLookupBinding
{
public:
    using Take = std::function<void(const QJsonObject &picked)>;

    // Hands the chooser's deeper-level choices to `take` while the chooser lives.
    static void bindDeeperChoices(RQBillDataChooseController *chooser, Take take);

    // The date (or date and time) picker of a field; `picked` runs after the row took the date.
    static void pickDate(const BaseAreaRef &row, const QString &columnCode, std::function<void()> picked);
};
