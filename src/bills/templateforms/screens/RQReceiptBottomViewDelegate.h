#pragma once

#include <QString>

// The host of the bill action bar: told of the actions the bar does not carry out itself.
class RQReceiptBottomViewDelegate
{
public:
    virtual ~RQReceiptBottomViewDelegate() = default;
    virtual void bottomViewAction(qint64 index, const QString &selName) = 0;
};
