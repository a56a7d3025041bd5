#pragma once

#include "BaseTableViewCell.h"

class RQButton;

// The last row of "确认信息": "取消" goes back one screen, "确认" books the stay, as the price
// bar's button does.
class HotelConfirmBottomCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 78;

    explicit HotelConfirmBottomCell(QWidget *parent = nullptr);

    RQButton *cancelButton() const { return m_cancelButton; }
    RQButton *confirmButton() const { return m_confirmButton; }

signals:
    void didPressCancelButtonWithView();
    void didPressConfirmButtonWithView();

private:
    RQButton *m_cancelButton = nullptr;
    RQButton *m_confirmButton = nullptr;
};
