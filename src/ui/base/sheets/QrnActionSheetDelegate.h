#pragma once

#include <QString>

class QrnActionSheet;

// Listener of an action sheet. Both messages are optional: a delegate overrides the ones it
// answers; the second one tells several sheets apart by their tag.
class QrnActionSheetDelegate
{
public:
    virtual ~QrnActionSheetDelegate() = default;
    virtual void sheetViewDidSelectIndex(qint64 index, const QString &title) {}
    virtual void sheetViewDidSelectIndex(qint64 index, const QString &title, QrnActionSheet *sender) {}
};
