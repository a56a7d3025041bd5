#pragma once

#include "BaseEntity.h"
#include "MultipleOptionsResult.h"
#include "MultipleOptionsViewEntity.h"

#include <QDate>
#include <memory>

// What one list filters by: states (options of the list kind and the chosen ones), applicants,
// a date range, a keyword and invoice fields. List kinds: 0 bills, 1 trip plans, 2 invoices.
class RQScreeningEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(MultipleOptionsViewEntity entity MEMBER entity)
    Q_PROPERTY(MultipleOptionsResult result MEMBER result)
    Q_PROPERTY(QString reqUserId MEMBER reqUserId)
    Q_PROPERTY(QDate startDate MEMBER startDate)
    Q_PROPERTY(QDate endDate MEMBER endDate)
    Q_PROPERTY(QString keyWord MEMBER keyWord)
    Q_PROPERTY(QString invoice_name MEMBER invoice_name)
    Q_PROPERTY(QString invoice_num MEMBER invoice_num)
    TVX_RECORD(RQScreeningEntity)
public:
    MultipleOptionsViewEntity entity; // state options and the chosen states
    MultipleOptionsResult result;   // chosen applicants
    QString reqUserId;
    QDate startDate;                // invalid when not chosen
    QDate endDate;
    QString keyWord;
    QString invoice_name;
    QString invoice_num;

    static RQScreeningEntity defaultDataWithType(quint32 type);
    void defaultStateArrayDataWithType(quint32 type);
    // Forgets dates, keyword, applicants, invoice fields and chosen states; the options and
    // reqUserId stay.
    void clearData();
    QString stateString() const { return entity.IDs; }
    QString nameString() const { return entity.names; }
    // A start after the end moves the end to the start.
    void checkDateRange();
};

// A list's own criteria, shared with the screening screen that edits them in place.
using RQScreeningEntityRef = std::shared_ptr<RQScreeningEntity>;
Q_DECLARE_METATYPE(RQScreeningEntityRef)
