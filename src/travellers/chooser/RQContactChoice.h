#pragma once

#include "PassengerEntity.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <limits>

// What the person chooser knows of a choice: the people chosen (the opener's and those ticked
// here), the people ticked here to be saved as frequent travellers, the role and its limit.
// The chooser screen draws it; tests drive it without pixels.
class RQContactChoice
{
public:
    static constexpr quint64 kNoLimit = std::numeric_limits<quint64>::max();

    RQContactChoice(const QList<PassengerEntity> &chosen, quint64 maxSelectedCount, qint64 chooseType);

    qint64 chooseType() const { return m_chooseType; }
    quint64 maxSelectedCount() const { return m_max; }
    // 联系人, 乘机人, 入住人, 乘车人, 被委托人, 被抄送人.
    QString roleWord() const;
    static QString roleWord(qint64 chooseType);
    // "常用乘机人", "请选择被委托人", …
    QString title() const;
    bool showsAddButton() const { return m_chooseType != 5 && m_chooseType != 6; }

    const QList<PassengerEntity> &passengerArray() const { return m_chosen; }
    const QList<PassengerEntity> &tmpListArray() const { return m_picked; }
    // After the first load every change is also kept for saving.
    void setRecordsPicks(bool records) { m_recordsPicks = records; }

    // Whether the row's person is among the chosen: the same employee, frequent-traveller entry
    // or identity number, so people passed in by the opener show ticked.
    bool isChosen(const PassengerEntity &person) const;
    static bool isSameTraveller(const PassengerEntity &a, const PassengerEntity &b);

    // A tap on a row of a multiple choice: ticks or unticks it. The refusal text when the
    // limit is reached, else empty.
    QString toggle(const PassengerEntity &person);
    // A tap on a row of a single choice; the refusal text when a delegate is oneself.
    QString chooseSingle(const PassengerEntity &person, const QString &ownEmployeeId);

    // Confirming: refuses an empty choice with its message; the choice is handed back as it stands.
    bool confirm(QString *message) const;
    // Cleans the choice: a later person with an earlier one's identity number goes, then everyone
    // without a number, each named in a message of its own (returned in order).
    QStringList handleSelectedPassengerDatas();

private:
    qsizetype indexOf(const QList<PassengerEntity> &list, const PassengerEntity &person) const;

    QList<PassengerEntity> m_chosen;
    QList<PassengerEntity> m_picked;
    quint64 m_max = 1;
    qint64 m_chooseType = 0;
    bool m_recordsPicks = false;
};
