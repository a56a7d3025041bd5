#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QTimer>

// One key of the number keypad: a flat key filled by its style, lighter or darker while pressed,
// with a title or a tinted image; the delete key repeats while it is held.
class _XKeyboardNumberViewButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum Style : quint64 { StyleWhite = 0, StyleGray = 1, StyleDone = 2 };

    explicit _XKeyboardNumberViewButton(QWidget *parent = nullptr);
    static _XKeyboardNumberViewButton *keyboardButtonWithStyle(quint64 style, QWidget *parent = nullptr);

    quint64 style() const { return m_style; }
    void setStyle(quint64 style);

    // Drawn as a template: every opaque pixel takes the key's tint.
    QImage image() const { return m_image; }
    void setImage(const QImage &image);

    QColor fillColor() const { return m_fillColor; }
    QColor highlightedFillColor() const { return m_highlightedFillColor; }
    QColor controlColor() const { return m_controlColor; }
    QColor highlightedControlColor() const { return m_highlightedControlColor; }
    // On a tablet: the corner radius of the key and the colour of the shadow under it (none on a
    // phone). The keypad draws the shadow, since it falls outside the key.
    double cornerRadius() const { return m_cornerRadius; }
    QColor shadowColor() const { return m_shadowColor; }
    // What the key shows now: the background and the tint of its image.
    QColor currentBackgroundColor() const;
    QColor currentImageTint() const;

    // Repeats: after twice the interval of holding, valueChanged every interval until released.
    void addTargetForContinuousPressWithTimeInterval(double seconds);
    double continuousPressTimeInterval() const { return m_interval; }
    // The pending start of the repeat, and the repeat itself (inactive when not running).
    const QTimer &continuousPressDelayTimer() const { return m_delayTimer; }
    const QTimer &continuousPressTimer() const { return m_repeatTimer; }
    bool isTracking() const { return m_tracking; }
    // Ends the key's tracking as if the touch had been taken away (a slide over the keys).
    void cancelTracking();

    QSize sizeHint() const override { return QSize(94, 55); }

signals:
    // One repeat tick of a held key.
    void valueChanged();

public slots:
    void _beginContinuousPress();
    void _handleContinuousPressTimer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _buttonStyleDidChange();
    void _cancelContinousPressIfNeeded();

    quint64 m_style = StyleWhite;
    QImage m_image;
    QColor m_fillColor;
    QColor m_highlightedFillColor;
    QColor m_controlColor;
    QColor m_highlightedControlColor;
    double m_cornerRadius = 0;
    QColor m_shadowColor;
    double m_interval = 0;
    bool m_tracking = false;
    QTimer m_delayTimer;
    QTimer m_repeatTimer;
};
