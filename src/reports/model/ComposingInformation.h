#pragma once

#include "ComposingInformationSingle.h"

#include <QList>
#include <QStringList>

// The budget composition reply: the subjects by actual ("topA") and budget ("topB") amount, the
// totals ("sum") and the earliest year offered. `showActual` picks the list, amount and total.
class ComposingInformation : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "topAArray:topA,topBArray:topB,sumInfo:sum")
    Q_CLASSINFO("tvx.ignore", "showActual")
    Q_PROPERTY(QList<ComposingInformationSingle> topAArray MEMBER topAArray)
    Q_PROPERTY(QList<ComposingInformationSingle> topBArray MEMBER topBArray)
    Q_PROPERTY(ComposingInformationSingle sumInfo MEMBER sumInfo)
    Q_PROPERTY(qint64 minYear MEMBER minYear)
    Q_PROPERTY(bool showActual MEMBER showActual)
    TVX_RECORD(ComposingInformation)
public:
    QList<ComposingInformationSingle> topAArray;
    QList<ComposingInformationSingle> topBArray;
    ComposingInformationSingle sumInfo;
    qint64 minYear = 0;
    bool showActual = false;

    const QList<ComposingInformationSingle> &list() const { return showActual ? topAArray : topBArray; }
    double amountOf(const ComposingInformationSingle &entry) const { return showActual ? entry.asum : entry.bsum; }
    double total() const { return amountOf(sumInfo); }

    // Subjects with a slice of their own (share above 1 %), the remainder "其它" last when it
    // qualifies; the small ones (share not above 1 %, amount above 0.01).
    QList<ComposingInformationSingle> uiDataArray() const { return build(true); }
    QList<ComposingInformationSingle> uiDataArrayAddition() const { return build(false); }
    // The shown total with its unit: the sum of what the rows show.
    QString uiSum() const;
    QStringList dimaccountArray() const;
    // Every subject's id joined by ",": the remainder slice's bills.
    QString subjectids() const;

private:
    QList<ComposingInformationSingle> build(bool large) const;
};
