#pragma once

#include "BaseTableViewCell.h"

class RQCallButton;

// The hotel's telephone; the call button asks before anything is dialled.
class RQHotelTelCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQHotelTelCell(QWidget *parent = nullptr);

    void setTelephone(const QString &telephone);
    RQCallButton *telLabel() const { return m_telLabel; }
    // "(010)12345678" reads "010-12345678"; other numbers as they are.
    static QString displayNumber(const QString &telephone);

protected:
    void layoutSubviews() override;

private:
    RQCallButton *m_telLabel = nullptr;
};
