#include "XKeyboardViewHierarchy.h"

#include "RQTextInputCheck.h"
#include "XKeyboardViewArray.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace {
bool isTransparent(const QWidget *view)
{
    const auto *effect = qobject_cast<const QGraphicsOpacityEffect *>(view->graphicsEffect());
    return effect && effect->opacity() <= 0;
}

bool takesPart(const QWidget *view)
{
    return view->isEnabled() && !view->isHidden() && !isTransparent(view);
}

QList<QWidget *> childWidgets(const QWidget *view)
{
    QList<QWidget *> children;
    for (QObject *child : view->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            children.append(widget);
    }
    return children;
}
} // namespace

bool XKeyboardViewHierarchy::isEditable(const QWidget *view)
{
    return view && (view->focusPolicy() & Qt::ClickFocus) && takesPart(view) && RQTextInputCheck::acceptsTyping(view)
           && !RQTextInputCheck::isSearchBarField(view);
}

QWidget *XKeyboardViewHierarchy::topmostAncestorOfClass(const QWidget *view, const QMetaObject *cls)
{
    if (!view || !cls)
        return nullptr;
    QWidget *found = nullptr;
    for (QWidget *parent = view->isWindow() ? nullptr : view->parentWidget(); parent;
         parent = parent->isWindow() ? nullptr : parent->parentWidget()) {
        if (parent->metaObject()->inherits(cls))
            found = parent;
    }
    return found;
}

QList<QWidget *> XKeyboardViewHierarchy::editableDescendants(const QWidget *view)
{
    QList<QWidget *> found;
    if (!view)
        return found;
    for (QWidget *child : XKeyboardViewArray::sortedArrayByPosition(childWidgets(view))) {
        if (isEditable(child))
            found.append(child);
        else if (!childWidgets(child).isEmpty() && takesPart(child))
            found.append(editableDescendants(child));
    }
    return found;
}

QList<QWidget *> XKeyboardViewHierarchy::editableSiblings(const QWidget *view)
{
    QList<QWidget *> found;
    const QWidget *parent = view && !view->isWindow() ? view->parentWidget() : nullptr;
    if (!parent)
        return found;
    for (QWidget *child : childWidgets(parent)) {
        if (isEditable(child))
            found.append(child);
    }
    return found;
}
