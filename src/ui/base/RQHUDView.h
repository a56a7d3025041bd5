#pragma once

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

class BaseImageView;
class QVariantAnimation;

// The progress HUD box: a spinner or an info, success or error icon with a status text, centred
// over its window. It lets touches through to the screen below or blocks them.
class RQHUDView : public QWidget
{
    Q_OBJECT
public:
    // The tag of the alert overlays (a backdrop with its card) the box keeps clear of.
    static constexpr qint64 kAlertOverlayTag = 12345;
    enum Mode { Spinner, Info, Success, Error };
    enum MaskType { MaskNone = 1, MaskClear = 2 };

    explicit RQHUDView(QWidget *parent = nullptr);

    // Shows over `window` (the whole window is covered; only the box is drawn). A null window
    // shows the HUD as a small window of its own.
    void showInWindow(QWidget *window, Mode mode, const QString &text, int maskType);
    void dismiss();

    Mode mode() const { return m_mode; }
    QString text() const { return m_text; }
    int maskType() const { return m_maskType; }
    bool isShowing() const { return m_showing; }
    // The box's rectangle in this view's coordinates.
    QRect boxRect() const;

    void setBackgroundColor(const QColor &color);
    void setForegroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    QColor foregroundColor() const { return m_foreground; }

    // Info, success and error notices close by themselves after a time that grows with the
    // text; the scale shortens it for tests.
    static int displayDurationMs(const QString &text);
    static void setDurationScale(double scale);
    static double durationScale();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void followWindow();
    QSize boxSize() const;

    Mode m_mode = Info;
    QString m_text;
    int m_maskType = MaskNone;
    bool m_showing = false;
    QColor m_background = QColor(255, 255, 255, 230);
    QColor m_foreground = Qt::black;
    QTimer m_dismissTimer;
    QVariantAnimation *m_spin = nullptr;
    qreal m_spinAngle = 0;
};
