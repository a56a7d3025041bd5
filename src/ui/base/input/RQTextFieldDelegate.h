#pragma once

#include <QString>

class RQTextField;

// What a single-line input asks of its owner. Every answer defaults to "allowed", the same as an
// owner that does not care about that question.
class RQTextFieldDelegate
{
public:
    virtual ~RQTextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(RQTextField *textField) { return true; }
    virtual void textFieldDidBeginEditing(RQTextField *textField) {}
    virtual bool textFieldShouldEndEditing(RQTextField *textField) { return true; }
    virtual void textFieldDidEndEditing(RQTextField *textField) {}
    // Asked before a typed change replaces `length` UTF-16 units from `location` by `replacement`
    // (empty for a deletion). The owner may rewrite the field itself and refuse.
    virtual bool textFieldShouldChangeCharactersInRange(RQTextField *textField, int location, int length,
                                                        const QString &replacement)
    {
        return true;
    }
    // Return was pressed; whether the field may act on it. The field itself does nothing more.
    virtual bool textFieldShouldReturn(RQTextField *textField) { return true; }
};
