#pragma once

class QWidget;

// Shows an input's own keypad and accessory bar at the bottom of its window while it edits, in
// the place where a phone shows its keyboard: the keypad at the bottom edge, the bar above it.
class RQInputViewHost
{
public:
    // Either view may be null.
    static void show(QWidget *input, QWidget *inputView, QWidget *accessoryView);
    static void hide(QWidget *inputView, QWidget *accessoryView);
};
