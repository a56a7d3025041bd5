#include "RQTextInputCheck.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
constexpr char kSearchBarField[] = "tvxSearchBarField";
} // namespace

bool RQTextInputCheck::acceptsTyping(const QWidget *widget)
{
    if (!widget || !widget->isEnabled())
        return false;
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return !rich->isReadOnly();
    return false;
}

void RQTextInputCheck::setSearchBarField(QWidget *field)
{
    if (field)
        field->setProperty(kSearchBarField, true);
}

bool RQTextInputCheck::isSearchBarField(const QWidget *widget)
{
    return widget && widget->property(kSearchBarField).toBool();
}
