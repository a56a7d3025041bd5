#include "TestCellTableViewCell.h"

void TestCellTableViewCell::updateDataEntity(const QVariant &) {}
