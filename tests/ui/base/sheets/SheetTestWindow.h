#pragma once

#include <QWidget>
#include <memory>

// A 375 x 667 window that the overlays lay themselves over, with animations at zero duration.
class SheetTestWindow
{
public:
    SheetTestWindow();
    ~SheetTestWindow();
    QWidget *window() const { return m_window.get(); }
    // Runs deferred deletions so a closed overlay is gone.
    static void flush();

private:
    std::unique_ptr<QWidget> m_window;
};
