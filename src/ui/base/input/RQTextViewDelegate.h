#pragma once

#include <QString>

class RQTextView;

// What a multi-line input asks of and tells its owner. Answers default to "allowed".
class RQTextViewDelegate
{
public:
    virtual ~RQTextViewDelegate() = default;

    virtual bool textViewShouldBeginEditing(RQTextView *textView) { return true; }
    virtual void textViewDidBeginEditing(RQTextView *textView) {}
    virtual void textViewDidEndEditing(RQTextView *textView) {}
    // Asked before typing replaces `length` UTF-16 units from `location` by `text`.
    virtual bool textViewShouldChangeTextInRange(RQTextView *textView, int location, int length, const QString &text)
    {
        return true;
    }
    // After every change the user made (typing, deleting, pasting, composing); not after the
    // text was set in code.
    virtual void textViewDidChange(RQTextView *textView) {}
};
