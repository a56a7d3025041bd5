#pragma once

#include "BaseTableViewCell.h"
#include "RQBillSingleArea.h"

#include <QList>

class QLabel;

// A detail row offered for linking: every field's name on the left and its value on the right,
// the invoice fields left out. The height follows the longest texts.
class RQRelationEntryCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr double kNameX = 15;
    static constexpr double kNameWidth = 120;
    static constexpr double kValueX = 135;
    static constexpr double kValueMargin = 175;
    static constexpr double kGap = 10;

    explicit RQRelationEntryCell(QWidget *parent = nullptr);

    // Lays the row out for a screen of the given width and sets height().
    void setDataSource(const RQBillSingleArea &area, double screenWidth = 375);
    double height() const { return m_height; }
    QList<QLabel *> nameLabels() const { return m_nameLabels; }
    QList<QLabel *> valueLabels() const { return m_valueLabels; }

    // The fields a linking row shows, in row order.
    static QList<RQColumnInfoRef> shownColumnInfos(const RQBillSingleArea &area);

private:
    QList<QLabel *> m_nameLabels;
    QList<QLabel *> m_valueLabels;
    double m_height = 0;
};
