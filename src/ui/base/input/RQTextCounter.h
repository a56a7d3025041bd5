#pragma once

#include <QtGlobal>

class QLabel;
class RQTextView;

// The "typed/limit" counter under a counted text: red above the limit, dark grey otherwise.
// The limit is only shown, never enforced here.
class RQTextCounter
{
public:
    // Length in UTF-16 units, as the limit is counted. While an input method composes, the
    // text keeps its old count (the letters typed are not the text yet); the colour follows.
    static void refresh(QLabel *label, const RQTextView *textView, quint64 maxCount);
};
