#pragma once

#include <QtGlobal>

// Told which row of the table action sheet was chosen (row 0 is the heading and is never
// reported). A delegate that does not answer keeps the empty default.
class CustomActionSheetDelegate
{
public:
    virtual ~CustomActionSheetDelegate() = default;
    virtual void didSelectActionSheetIndex(qint64 index) {}
};
