#include "TestCellTableViewCell.h"

void TestCellTableViewCell::updateDataEntity(const QVariant &) {}

#include "moc_TestCellTableViewCell.cpp"
