#pragma once

#include <QImage>
#include <QWidget>

// The blur laid over the window while the application is not active, so that what the
// screen shows is not readable in the task switcher. It fades in and out over 0.5 s on the
// overlays' timing.
class RQPrivacyCover : public QWidget
{
    Q_OBJECT
public:
    // Shows (a blurred picture of the window's content, fading in) or removes (fading out) the
    // cover of a window. Asking again while it fades turns the fade around.
    static void showOnWindow(QWidget *window, bool show);
    // The cover on the window, if any (also while it fades out).
    static RQPrivacyCover *coverOfWindow(QWidget *window);

    // Whether it is fading towards removal.
    bool isLeaving() const { return m_leaving; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit RQPrivacyCover(QWidget *window, const QImage &blurred);

    QImage m_blurred;
    bool m_leaving = false;
};
