#pragma once

#include "XKeyboardInputAccessoryView.h"

#include <QWidget>

namespace tvx::test {

// The keyboard's bar a user sees in the window now, or null while no input is typed in.
inline XKeyboardInputAccessoryView *shownKeyboardBar(QWidget *window)
{
    for (auto *bar : window->findChildren<XKeyboardInputAccessoryView *>()) {
        if (bar->isVisible())
            return bar;
    }
    return nullptr;
}

} // namespace tvx::test
