#pragma once

#include <QPointer>
#include <QWidget>

// The blur laid over the window while the application is not active, so that what the
// screen shows is not readable in the task switcher.
class RQPrivacyCover : public QWidget
{
    Q_OBJECT
public:
    // Shows (a blurred picture of the window's content) or removes the cover of a window.
    static void showOnWindow(QWidget *window, bool show);
    // The cover currently on the window, if any.
    static RQPrivacyCover *coverOfWindow(QWidget *window);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit RQPrivacyCover(QWidget *window, const QImage &blurred);
    QImage m_blurred;
};
