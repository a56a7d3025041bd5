#pragma once

class QWidget;

// The window that overlays are put into, and the one way to send the keyboard away before an
// overlay covers the screen.
class RQKeyWindow
{
public:
    // The active window, else the application's main window, else the first shown window.
    static QWidget *keyWindow();
    // Ends editing anywhere in the application: the focused input gives up its focus.
    static void endEditing();
};
