#include "RQFastCarFootCell.h"

#include "PlaceholderTextView.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFastCar, "tvx.fastcar")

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
