#include "RQServerAction.h"

std::optional<QString> RQServerAction::accepted(const QString &serverNamed, Form form)
{
    QString name = serverNamed.trimmed();
    for (const QLatin1String suffix : {QLatin1String(".app"), QLatin1String(".ajax")}) {
        if (name.endsWith(suffix)) {
            name.chop(suffix.size());
            break;
        }
    }
    if (name.isEmpty())
        return std::nullopt;
    for (const QChar c : std::as_const(name)) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        if (!plain && !(form == PathName && u == '/'))
            return std::nullopt;
    }
    if (form == PathName && (name.startsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('/'))
                             || name.contains(QLatin1String("//"))))
        return std::nullopt;
    return name;
}
