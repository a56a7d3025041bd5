#include "RQTemplateEntity.h"

#include "RQServerAction.h"

#include <QUrlQuery>

TVX_REGISTER_RECORD(RQTemplateEntity)

RQTemplateEntity RQTemplateEntity::fromJson(const QJsonObject &object)
{
    RQTemplateEntity entity;
    entity.mapJsonDictionary(object);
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
    const QUrlQuery query(parts.last());
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        save.parameters.insert(item.first, item.second);
    return save;
}

#include "moc_RQTemplateEntity.cpp"
