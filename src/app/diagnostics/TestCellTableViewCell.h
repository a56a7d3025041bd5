#pragma once

#include "BaseTableViewCell.h"

#include <QVariant>

// A row for trying list layouts; it shows nothing of its own.
class TestCellTableViewCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    using BaseTableViewCell::BaseTableViewCell;

    void updateDataEntity(const QVariant &entity);
};
