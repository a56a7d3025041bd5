#pragma once

#include "BaseAreaEntity.h"
#include "BaseViewModel.h"
#include "RQColumnViewModel.h"

#include <memory>

class RQDetailAreaEntity;
class RQPaymentAreaEntity;

// One row of a repeatable area: the fields its inner table shows and the extra rows under them
// (invoice toggle, buttons, over-standard mark).
class RQAreaViewModel : public BaseViewModel
{
public:
    RQAreaViewModel() : BaseViewModel(CellArea) {}

    BaseAreaRef area() const { return m_area; }
    // Stores the row; an editable row offers add and delete when its area is repeatable.
    void setArea(const BaseAreaRef &area);
    RQDetailAreaEntity *detailArea() const;
    RQPaymentAreaEntity *paymentArea() const;

    // The fields of the inner table, in order (a detail row's invoice fields only when shown).
    QList<RQColumnEntity *> displayColumns() const;
    void updateDisplayColumns() {}

    QList<std::shared_ptr<RQColumnViewModel>> cellArray;
    double footerHeight = 15;
    bool canDelete = false;
    bool canAdd = false;
    bool showShareButton = false;
    bool isShowShareButton() const { return showShareButton; }

    bool isShowInvoice() const { return m_isShowInvoice; }
    void setIsShowInvoice(bool show) { m_isShowInvoice = show; }

    // "分摊" for a detail row, "冲抵借款" for a payment row, none otherwise.
    QString shareButtonTitle() const;
    void updateButtonsAndCellArray();
    double cellHeight() const override;

private:
    BaseAreaRef m_area;
    bool m_isShowInvoice = false;
};
