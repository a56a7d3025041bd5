#pragma once

#include "BaseTableViewCell.h"

class RQColorLabel;
class RQLabelLayoutView;

// What every row of my orders shares: the tag of a trip booked for or by another person and the
// order's coloured status.
class RQOrderRowCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    // "代办" when the user made the trip for someone else (1), "委托" when someone else made the
    // user's trip (2), empty otherwise.
    static QString delegateTag(int delegateTaskType);

    RQLabelLayoutView *typeView() const { return m_typeView; }
    // Null on rows that show no status.
    RQColorLabel *statusLabel() const { return m_statusLabel; }

protected:
    RQOrderRowCell(QWidget *parent, const QString &typeViewName, bool withStatus);

    // Shows the tag of the trip's delegation; true when there is one.
    bool setDelegateTaskType(int delegateTaskType);
    void setStatus(const QString &status, bool cancelled);

private:
    RQLabelLayoutView *m_typeView = nullptr;
    RQColorLabel *m_statusLabel = nullptr;
};
