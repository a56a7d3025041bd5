#pragma once

#include "BaseTableViewCell.h"

#include <QList>
#include <QStringList>

class QToolButton;

// The facility grid of a hotel: one disabled icon-and-name button per facility, three a row.
class HotelDetaiCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit HotelDetaiCell(QWidget *parent = nullptr);

    // Builds the buttons once: a reused cell keeps its first hotel's.
    void setDataSource(const QStringList &amenityNames, int screenWidth);
    const QList<QToolButton *> &buttons() const { return m_buttons; }
    // 0 for none, else 15 + 30 for each started row of three.
    static double cellHeightWithData(qsizetype amenityCount);

private:
    QList<QToolButton *> m_buttons;
};
