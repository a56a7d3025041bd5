#pragma once

#include "RQFilterRowCell.h"

// A search row of the invoice pool: a caption on the left and the typed text on its right.
class MyInvoiceSearchCell : public RQFilterRowCell
{
    Q_OBJECT
public:
    explicit MyInvoiceSearchCell(const QString &caption = QString(), QWidget *parent = nullptr);

    QLabel *leftLabel() const { return caption(); }
    RQTextField *rightTextField() const { return field(); }
};
