#include "RQFastCarFootCell.h"

#include "PlaceholderTextView.h"

#include <QLoggingCategory>

// A line per keystroke: off unless a logging rule turns it on.
Q_LOGGING_CATEGORY(lcFastCar, "tvx.fastcar", QtWarningMsg)

RQFastCarFootCell::RQFastCarFootCell(QWidget *parent) : RQDDCarFootCell(parent)
{
    setReuseIdentifier(identifier<RQFastCarFootCell>());
}

void RQFastCarFootCell::textDidChange()
{
    qCInfo(lcFastCar) << "remark length" << textView()->text().size();
    RQDDCarFootCell::textDidChange();
}

#include "moc_RQFastCarFootCell.cpp"
