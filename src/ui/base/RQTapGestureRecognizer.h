#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

// A one-tap recogniser on a view: sees taps anywhere in the view, also on its child widgets,
// without taking the touch from them. A tap into an editable text input belongs to the input
// (it places the caret and starts editing there), and a tap on an enabled control (a button, a
// switch, a slider) belongs to the control, so recognisers above them never see it.
class RQTapGestureRecognizer : public QObject
{
    Q_OBJECT
public:
    explicit RQTapGestureRecognizer(QObject *parent = nullptr);
    ~RQTapGestureRecognizer() override;

    void addToView(QWidget *view);
    void removeFromView();
    QWidget *view() const { return m_view; }

    // Asked with the touched widget before a touch counts; a false answer ignores the touch.
    void setShouldReceiveTouch(std::function<bool(QWidget *touched)> filter) { m_filter = std::move(filter); }

signals:
    // The tap's position in the recogniser's view and the widget it landed on.
    void tapped(const QPoint &position, QWidget *touched);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_view;
    std::function<bool(QWidget *)> m_filter;
    QPointer<QWidget> m_pressed;
    QPoint m_pressGlobal;
};
