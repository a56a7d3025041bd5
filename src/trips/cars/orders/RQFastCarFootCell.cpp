#include "RQFastCarFootCell.h"

#include "PlaceholderTextView.h"

#include <QLoggingCategory>

// A line per keystroke: off unless a logging rule turns it on.
Q_LOGGING_CATEGORY(lcFastCar, "tvx.fastcar", QtWarningMsg)

RQFastCarFootCell::RQFastCarFootCell(QWidget *parent) : RQDDCarFootCell(parent)
{
    setReuseIdentifier(identifier<RQFastCarFootCell>());
}

void RQFastCarFootCell::textViewDidChange(RQTextView *)
{
    // Only the log hears of it: this row keeps no count and tells no form.
    qCInfo(lcFastCar) << "remark length" << textView()->text().size();
}

#include "moc_RQFastCarFootCell.cpp"
