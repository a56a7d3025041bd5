#pragma once

#include "BaseView.h"

// The base of list section headers and footers. A list screen's tap-to-close-the-keyboard
// leaves touches inside these views alone, so their controls keep working.
class BaseTableViewHeaderFooterView : public BaseView
{
    Q_OBJECT
public:
    explicit BaseTableViewHeaderFooterView(QWidget *parent = nullptr) : BaseView(parent) {}
};
