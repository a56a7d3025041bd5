#pragma once

#include "RQBillSingleArea.h"

#include <QStringList>

namespace fieldformtest {

// A shown, editable field of the given key, optionally holding a value ("id@name" or text).
RQColumnInfoRef field(const QString &column, const QString &label = QString(), const QString &value = QString());

// A shown row of the area code holding the fields.
RQBillSingleAreaRef row(const QString &areaCode, const QList<RQColumnInfoRef> &fields);

// A reimbursement detail row: invoice type, line amount and the ten invoice fields.
RQBillSingleAreaRef invoiceDetailRow();

// The value name of a row's field, "<none>" when the row lacks the field.
QString valueOf(const RQBillSingleArea &row, const QString &column);

// Collects what code below the screens shows in the HUD while it lives.
class HudTexts
{
public:
    HudTexts();
    ~HudTexts();
    QStringList texts;
};

} // namespace fieldformtest
