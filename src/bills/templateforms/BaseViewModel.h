#pragma once

#include <QtGlobal>

// The view model of one row of a template bill table: which cell shows it and how tall it is.
class BaseViewModel
{
public:
    // Cell types of the template bill table and of an area row's inner table.
    enum CellType : quint32 {
        CellImageAttachment = 1,
        CellFileAttachment = 2,
        CellAmount = 3,
        CellArea = 4,
        CellColumn = 5,
        CellAreaButtons = 6,
        CellInvoiceToggle = 7,
        CellOverStandard = 8,
        CellApprovalProcess = 9,
        CellOpinion = 10,
    };

    BaseViewModel() = default;
    explicit BaseViewModel(quint32 type) : cellType(type) {}
    virtual ~BaseViewModel() = default;

    quint32 cellType = 0;
    // Stored only.
    double height = 0;

    virtual double cellHeight() const { return 44; }
};
