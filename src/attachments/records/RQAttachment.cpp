#include "RQAttachment.h"

#include <QUrl>

TVX_REGISTER_RECORD(RQAttachment)

void RQAttachment::setCode(const QString &code)
{
    m_code = code;
    static const QList<QPair<QString, quint32>> kinds = {
        {QStringLiteral("doc"), 1}, {QStringLiteral("xls"), 5}, {QStringLiteral("txt"), 4}, {QStringLiteral("pdf"), 3},
        {QStringLiteral("ppt"), 2}, {QStringLiteral("rar"), 6}, {QStringLiteral("zip"), 7},
    };
    const QString lower = code.toLower();
    attachType = 8;
    for (const auto &kind : kinds) {
        if (lower.contains(kind.first)) {
            attachType = kind.second;
            break;
        }
    }
}

QString RQAttachment::imageNameAttachment() const
{
    switch (attachType) {
    case 1: return QStringLiteral("attachment_doc");
    case 2: return QStringLiteral("attachment_ppt");
    case 3: return QStringLiteral("attachment_pdf");
    case 4: return QStringLiteral("attachment_txt");
    case 5: return QStringLiteral("attachment_xlsx");
    case 6: return QStringLiteral("attachment_rar");
    case 7: return QStringLiteral("attachment_zip");
    default: return QStringLiteral("attachment_other");
    }
}

QString RQAttachment::urlUTF8StringEncoding() const
{
    if (url.isEmpty())
        return QString();
    const qsizetype at = name.isEmpty() ? -1 : url.indexOf(name);
    if (at < 0)
        return url;
    QString encoded = url;
    encoded.replace(at, name.size(), QString::fromLatin1(QUrl::toPercentEncoding(name)));
    return encoded;
}

RQAttachment RQAttachment::fromDictionary(const QJsonObject &dictionary)
{
    RQAttachment attachment;
    attachment.mapJsonDictionary(dictionary);
    attachment.dict = dictionary;
    return attachment;
}

#include "moc_RQAttachment.cpp"
