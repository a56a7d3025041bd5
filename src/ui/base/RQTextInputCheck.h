#pragma once

class QWidget;

// Which widgets are text inputs a user types into: the one answer for the keyboard toolbar, the
// keypad and the tap recognisers.
class RQTextInputCheck
{
public:
    // A line or text input that takes typed text now: enabled and not read-only.
    static bool acceptsTyping(const QWidget *widget);
    // The text field of a search bar, as the search bars mark theirs: it takes the keyboard bar
    // but no place among the inputs the bar's previous and next move through.
    static void setSearchBarField(QWidget *field);
    static bool isSearchBarField(const QWidget *widget);
};
