#pragma once

#include <QString>

class RQActionSheet;

// Told which row of the list sheet the user chose. The default does nothing, as a delegate that
// does not answer the question.
class RQActionSheetDelegate
{
public:
    virtual ~RQActionSheetDelegate() = default;
    virtual void actionSheetDidClickIndex(RQActionSheet *actionSheet, qint64 index, const QString &title) {}
};
