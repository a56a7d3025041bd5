#include "RQBillLookupBinding.h"

#include "BaseNavigationController.h"
#include "QrnSelectDatePicker.h"
#include "RQBillDataChooseController.h"
#include "RQNotificationCenter.h"

#include <QDateTime>
#include <QPointer>

void RQBillLookupBinding::bindDeeperChoices(RQBillDataChooseController *chooser, Take take)
{
    if (!chooser || !take)
        return;
    QPointer<RQBillDataChooseController> owner(chooser);
    RQNotificationCenter::addObserver(chooser, RQBillDataChooseController::kMultiLevelvSelectNotification,
                                      [owner, take](const RQNotification &note) {
                                          // A chooser already popped waits for its deletion; it no
                                          // longer speaks for the row.
                                          BaseNavigationController *navigation = owner ? owner->navigationController() : nullptr;
                                          if (!navigation || !navigation->viewControllers().contains(owner.data()))
                                              return;
                                          take(QJsonObject::fromVariantMap(note.object.toMap()));
                                      });
}

void RQBillLookupBinding::pickDate(const BaseAreaRef &row, const QString &columnCode, std::function<void()> picked)
{
    const RQColumnEntity *column = row ? row->findColumnWithKey(columnCode) : nullptr;
    if (!column)
        return;
    const bool withTime = column->showType == RQColumnEntity::ShowTime;
    auto *picker = new QrnSelectDatePicker();
    picker->setObjectName(QStringLiteral("billDatePicker"));
    picker->setDatePickerMode(QrnSelectDatePicker::ModeDate);
    // The sheet names the field being picked.
    picker->setType(1);
    picker->setCenterTitle(column->displayName());
    picker->setIsBeforeTime(true);
    picker->setMinSelectDate(QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
    const QDate current = QDate::fromString(column->displayValue().left(10), QStringLiteral("yyyy-MM-dd"));
    if (current.isValid())
        picker->setSelectDate(current.startOfDay());
    picker->setSelectBlock([row, columnCode, withTime, picked](const QDateTime &date) {
        row->setLabel(columnCode, date.toString(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd")));
        if (picked)
            picked();
    });
    picker->pushDatePicker();
}
