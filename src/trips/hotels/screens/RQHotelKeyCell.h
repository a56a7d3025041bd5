#pragma once

#include "BaseTableViewCell.h"
#include "RQSearchHotel.h"

class QLabel;

// A keyword result: an icon by kind (a place, a business area, a hotel) and the name.
class RQHotelKeyCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQHotelKeyCell(QWidget *parent = nullptr);

    void setEntity(const RQSearchHotel &entity);
    const RQSearchHotel &entity() const { return m_entity; }
    QLabel *headLabel() const { return m_headLabel; }
    static QString imageNameForSearchType(qint64 searchType);

private:
    RQSearchHotel m_entity;
    QLabel *m_headImageView = nullptr;
    QLabel *m_headLabel = nullptr;
};
