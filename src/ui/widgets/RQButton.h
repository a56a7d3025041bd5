#pragma once

#include "RQBaseButton.h"

#include <QHash>
#include <QPointer>

// The application's standard action button: bordered, rounded and filled in the colours of a
// numbered palette style, painted in its highlight colours while the finger is down. A touch
// that comes within 0.2 s of the previous touch-down is swallowed.
class RQButton : public RQBaseButton
{
    Q_OBJECT
public:
    explicit RQButton(QWidget *parent = nullptr);

    // A new button on which setStyle has been applied.
    static RQButton *buttonWithStyle(quint64 style, QWidget *parent = nullptr);

    quint64 style() const { return m_style; }
    // Stores the style and applies its colours and title font (the disabled colours while the
    // button is disabled), then repaints.
    void setStyle(quint64 style);

    // The normal-state title; a null text clears it.
    void setTitle(const QString &title);
    QString title() const { return titleForState(Normal); }
    // Title and image of the normal state.
    void setTitle(const QString &title, const QPixmap &image);

    // Release-inside goes to this target's action only: an earlier action of the same target is
    // dropped, other receivers stay.
    template <typename Func>
    void addTarget(QObject *target, Func action)
    {
        if (auto old = m_targets.take(target))
            disconnect(old);
        m_targets.insert(target, connect(this, &QAbstractButton::clicked, target, action));
    }

    quint64 controlStateMode() const { return m_mode; }
    // Stores a new mode and repaints: 0 normal colours, 1 highlight colours, other values paint
    // nothing. An unchanged mode does nothing.
    void setControlStateMode(quint64 mode);
    void updateDisplayColor();

    QColor borderColorNormal() const { return m_borderColor; }
    QColor highlightBorderColor() const { return m_highlightBorderColor; }
    QColor fillColorNormal() const { return m_fillColor; }
    QColor highlightFillColor() const { return m_highlightFillColor; }
    QColor titleColor() const { return m_titleColor; }
    QColor highlightTitleColor() const { return m_highlightTitleColor; }
    double lastestPressTime() const { return m_lastestPressTime; }
    QString value() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void initButtonParam();

    quint64 m_style = 2;
    quint64 m_mode = ~quint64(0);
    QColor m_borderColor, m_highlightBorderColor, m_fillColor, m_highlightFillColor, m_titleColor, m_highlightTitleColor;
    double m_lastestPressTime = 0;
    QString m_value;
    QHash<QObject *, QMetaObject::Connection> m_targets;
};
