#include "RQTapGestureRecognizer.h"

#include "RQTextInputCheck.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>

namespace {
// Whether the touched widget is, or lies in, an editable text input below the recogniser's view
// (the viewport of a text view, say).
bool landsInEditableInput(const QWidget *touched, const QWidget *view)
{
    for (const QWidget *w = touched; w && w != view; w = w->parentWidget()) {
        if (RQTextInputCheck::acceptsTyping(w))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

// Whether the touched widget is, or lies in, an enabled control below the recogniser's view that
// takes a tap as its own action (a button, a switch, a slider, a drop-down).
bool landsOnControl(const QWidget *touched, const QWidget *view)
{
    for (const QWidget *w = touched; w && w != view; w = w->parentWidget()) {
        if (w->isEnabled()
            && (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractSlider *>(w)
                || qobject_cast<const QComboBox *>(w)))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}
} // namespace

RQTapGestureRecognizer::RQTapGestureRecognizer(QObject *parent) : QObject(parent) {}

RQTapGestureRecognizer::~RQTapGestureRecognizer()
{
    removeFromView();
}

void RQTapGestureRecognizer::addToView(QWidget *view)
{
    removeFromView();
    m_view = view;
    if (view)
        qApp->installEventFilter(this);
}

void RQTapGestureRecognizer::removeFromView()
{
    if (m_view)
        qApp->removeEventFilter(this);
    m_view = nullptr;
}

bool RQTapGestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    // The event first: most events go to objects of other libraries, not to be touched here.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    if (!m_view || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget != m_view && !m_view->isAncestorOf(widget))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint global = mouse->globalPosition().toPoint();
    if (event->type() == QEvent::MouseButtonPress) {
        // One press reaches every widget it propagates through; the first is the touched one.
        if (m_pressed && widget->isAncestorOf(m_pressed) && global == m_pressGlobal)
            return false;
        m_pressed = widget;
        m_pressGlobal = global;
        return false;
    }
    // The release goes to the widget that took the press: the touched one or an ancestor.
    if (!m_pressed || (widget != m_pressed && !widget->isAncestorOf(m_pressed)))
        return false;
    QWidget *touched = m_pressed;
    m_pressed = nullptr;
    if ((global - m_pressGlobal).manhattanLength() > 10)
        return false;
    // The press has just given the input the keyboard focus; a tap-to-close here would take it
    // straight back, and no typed key would ever reach the input.
    if (landsInEditableInput(touched, m_view))
        return false;
    // A tap on a control is the control's: it acts on the release that follows this filter, and
    // only while it still holds the press, which a tap-to-close would end by taking its focus.
    if (landsOnControl(touched, m_view))
        return false;
    if (m_filter && !m_filter(touched))
        return false;
    emit tapped(m_view->mapFromGlobal(global), touched);
    return false;
}

#include "moc_RQTapGestureRecognizer.cpp"
