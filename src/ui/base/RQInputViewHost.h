#pragma once

#include <QPointer>

class QWidget;

// Shows an input's own keypad and accessory bar at the bottom of its window while it edits, in
// the place where a phone shows its keyboard: the keypad at the bottom edge, the bar above it.
class RQInputViewHost
{
public:
    // Either view may be null.
    static void show(QWidget *input, QWidget *inputView, QWidget *accessoryView);
    // Scrolls the areas holding the input so that it lies above the keyboard's top edge (window
    // coordinates), as a phone brings the field being typed into view.
    static void scrollIntoView(QWidget *input, int keyboardTop);
    static void hide(QWidget *inputView, QWidget *accessoryView);
    // How much of the window the keyboard that is up now covers: 0 when none is up there.
    static int keyboardHeight(const QWidget *window);
    // Puts a new keypad or bar into an input's slot: the old one is deleted, the new one waits
    // hidden until the input edits. False when the slot already held it.
    static bool replace(QPointer<QWidget> &slot, QWidget *view);
};
