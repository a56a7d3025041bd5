#include "RQContactChoice.h"

#include <QSet>

RQContactChoice::RQContactChoice(const QList<PassengerEntity> &chosen, quint64 maxSelectedCount, qint64 chooseType)
    : m_chosen(chosen), m_max(maxSelectedCount == 0 ? 1 : maxSelectedCount), m_chooseType(chooseType)
{
}

QString RQContactChoice::roleWord(qint64 chooseType)
{
    switch (chooseType) {
    case 1:
        return QStringLiteral("乘机人");
    case 2:
        return QStringLiteral("入住人");
    case 3:
        return QStringLiteral("乘车人");
    case 5:
        return QStringLiteral("被委托人");
    case 6:
        return QStringLiteral("被抄送人");
    default:
        return QStringLiteral("联系人");
    }
}

QString RQContactChoice::roleWord() const
{
    return roleWord(m_chooseType);
}

QString RQContactChoice::title() const
{
    if (m_chooseType == 5 || m_chooseType == 6)
        return QStringLiteral("请选择%1").arg(roleWord());
    return QStringLiteral("常用%1").arg(roleWord());
}

bool RQContactChoice::isSameTraveller(const PassengerEntity &a, const PassengerEntity &b)
{
    if (!a.empid.isEmpty() || !b.empid.isEmpty())
        return a.empid == b.empid;
    if (!a.ID.isEmpty() && a.ID == b.ID)
        return true;
    return !a.passengerID().isEmpty() && a.passengerID() == b.passengerID();
}

qsizetype RQContactChoice::indexOf(const QList<PassengerEntity> &list, const PassengerEntity &person) const
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (isSameTraveller(list.at(i), person))
            return i;
    }
    return -1;
}

bool RQContactChoice::isChosen(const PassengerEntity &person) const
{
    return indexOf(m_chosen, person) >= 0;
}

QString RQContactChoice::toggle(const PassengerEntity &person)
{
    const qsizetype chosenAt = indexOf(m_chosen, person);
    if (chosenAt >= 0) {
        m_chosen.removeAt(chosenAt);
        if (m_recordsPicks) {
            const qsizetype pickedAt = indexOf(m_picked, person);
            if (pickedAt >= 0)
                m_picked.removeAt(pickedAt);
        }
        return QString();
    }
    if (quint64(m_chosen.size()) >= m_max) {
        QString role = title();
        role.remove(QStringLiteral("人"));
        return QStringLiteral("一次%1最多添加%2人").arg(role).arg(m_max);
    }
    m_chosen.append(person);
    if (m_recordsPicks)
        m_picked.append(person);
    return QString();
}

QString RQContactChoice::chooseSingle(const PassengerEntity &person, const QString &ownEmployeeId)
{
    if (m_chooseType == 5 && !person.empid.isEmpty() && person.empid == ownEmployeeId)
        return QStringLiteral("不能委托给自己,请重新选择");
    m_chosen = {person};
    m_picked = {person};
    return QString();
}

bool RQContactChoice::confirm(QString *message) const
{
    if (m_chosen.isEmpty()) {
        *message = QStringLiteral("请选择至少一个数据完整联系人");
        return false;
    }
    return true;
}

QStringList RQContactChoice::handleSelectedPassengerDatas()
{
    QList<PassengerEntity> kept;
    QSet<QString> numbers;
    for (const PassengerEntity &person : std::as_const(m_chosen)) {
        const QString number = person.passengerID();
        if (!number.isEmpty()) {
            if (numbers.contains(number))
                continue;
            numbers.insert(number);
        }
        kept.append(person);
    }
    QStringList messages;
    m_chosen.clear();
    for (const PassengerEntity &person : std::as_const(kept)) {
        if (person.passengerID().isEmpty()) {
            messages.append(QStringLiteral("联系人%1因数据不全,无法选择该联系人").arg(person.passengerName()));
            continue;
        }
        m_chosen.append(person);
    }
    return messages;
}
