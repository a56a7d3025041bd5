#pragma once

#include "RQDDCarFootCell.h"

// The remark row of the second fast-car form: the first form's remark row, whose changes are
// only written to the diagnostic log with the text's length.
class RQFastCarFootCell : public RQDDCarFootCell
{
    Q_OBJECT
public:
    explicit RQFastCarFootCell(QWidget *parent = nullptr);

    PlaceholderTextView *pTextView() const { return textView(); }

    void textViewDidChange(RQTextView *textView) override;
};
