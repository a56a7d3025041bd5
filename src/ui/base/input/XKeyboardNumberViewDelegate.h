#pragma once

#include <QString>

class XKeyboardNumberView;

// An optional veto on what the number keypad types. Every answer defaults to "go ahead".
class XKeyboardNumberViewDelegate
{
public:
    virtual ~XKeyboardNumberViewDelegate() = default;

    // Before a digit or the decimal / "X" key is typed (not the minus key).
    virtual bool numberKeyboardShouldInsertText(XKeyboardNumberView *keyboard, const QString &text) { return true; }
    // When the done key is tapped; false keeps editing.
    virtual bool numberKeyboardShouldReturn(XKeyboardNumberView *keyboard) { return true; }
    // Before each deletion; false keeps the text.
    virtual bool numberKeyboardShouldDeleteBackward(XKeyboardNumberView *keyboard) { return true; }
};
