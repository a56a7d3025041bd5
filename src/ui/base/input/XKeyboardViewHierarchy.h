#pragma once

#include <QList>

class QWidget;
struct QMetaObject;

// What the keyboard toolbar needs to know of the widget tree: which widgets are inputs that can
// take the keyboard now, and where the inputs of one screen area are.
class XKeyboardViewHierarchy
{
public:
    // A text input that can take the focus, is enabled, not hidden, not fully transparent, not
    // read-only and not the text field of a search bar.
    static bool isEditable(const QWidget *view);
    // Following the parents up to the window, the outermost one of the class; null when none.
    static QWidget *topmostAncestorOfClass(const QWidget *view, const QMetaObject *cls);
    // The view's inputs by position, depth first: an input is taken, any other shown and
    // enabled child with children gives its own inputs in its place.
    static QList<QWidget *> editableDescendants(const QWidget *view);
    // The inputs among the view's parent's children, in child order (the view included).
    static QList<QWidget *> editableSiblings(const QWidget *view);
};
