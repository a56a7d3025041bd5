#include "RQClearButton.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace {
constexpr char kName[] = "tvxClearButtonMode";
} // namespace

RQClearButton::RQClearButton(QLineEdit *field, qint64 mode) : QObject(field), m_field(field), m_mode(mode)
{
    setObjectName(QString::fromLatin1(kName));
    field->installEventFilter(this);
}

void RQClearButton::setMode(QLineEdit *field, qint64 mode)
{
    if (!field)
        return;
    auto *modes = field->findChild<RQClearButton *>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
    if (!modes)
        modes = new RQClearButton(field, mode);
    modes->m_mode = mode;
    modes->apply(field->hasFocus());
}

qint64 RQClearButton::mode(const QLineEdit *field)
{
    const auto *modes = field ? field->findChild<RQClearButton *>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly) : nullptr;
    return modes ? modes->m_mode : Never;
}

void RQClearButton::apply(bool editing)
{
    const bool shown = m_mode == Always || (m_mode == WhileEditing && editing) || (m_mode == UnlessEditing && !editing);
    if (m_field->isClearButtonEnabled() != shown)
        m_field->setClearButtonEnabled(shown);
}

bool RQClearButton::eventFilter(QObject *watched, QEvent *event)
{
    // A popup (the context menu) takes the focus only for a moment: the editing goes on. A field
    // being destroyed (no line edit any more) gives its focus up unheard.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && watched == m_field
        && qobject_cast<QLineEdit *>(watched) && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        apply(event->type() == QEvent::FocusIn);
    return QObject::eventFilter(watched, event);
}

#include "moc_RQClearButton.cpp"
