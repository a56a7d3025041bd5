/*
 * Maps the reply of an entry form into its columns and splits the save address into an action and
 * its parameters. The address is parsed only when saveAction is called, so a bad one does not stop
 * the form from being read.
 */
#include "RQTemplateEntity.h"

#include "RQServerAction.h"

#include <QStringList>

TVX_REGISTER_RECORD(RQTemplateEntity)

RQTemplateEntity RQTemplateEntity::fromJson(const QJsonObject &object)
{
    RQTemplateEntity entity;
    entity.mapJsonDictionary(object);
    // Runs after the mapping, which fills TEMPLATE, and by reference, so the stored columns
    // themselves change.
    for (RQColumnEntity &column : entity.TEMPLATE)
        column.applyDefaultAndType();
    return entity;
}

std::optional<RQTemplateEntity::SaveAction> RQTemplateEntity::saveAction(RQError *error) const
{
    const QString separator = QStringLiteral(".ajax?");
    const QStringList parts = SAVEURL.split(separator);
    std::optional<QString> action;
    if (parts.size() == 2)
        action = RQServerAction::accepted(parts.first(), RQServerAction::PlainName);
    if (!action) {
        if (error)
            *error = RQError::errorWithErrorInf(QStringLiteral("保存地址异常"));
        return std::nullopt;
    }
    SaveAction save;
    save.action = *action;
    // Each pair as the server writes it: the last piece after "=" under the first, and a piece
    // without "=" under its own text.
    for (const QString &pair : parts.last().split(QLatin1Char('&'))) {
        const QStringList pieces = pair.split(QLatin1Char('='));
        // "a=1&b" gives a → "1" and b → "b"; a repeated name keeps its last value.
        save.parameters.insert(pieces.first(), pieces.last());
    }
    return save;
}

#include "moc_RQTemplateEntity.cpp"
