#include "RQContactRowParts.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

bool RQContactRowParts::isMissingText(const QString &text)
{
    return text.isNull() || text == QLatin1String("null");
}

QString RQContactRowParts::numberLine(const QString &number, const QString &post)
{
    return QStringLiteral("%1 - %2")
        .arg(isMissingText(number) ? QStringLiteral("暂无工号信息") : number,
             isMissingText(post) ? QStringLiteral("暂无职级信息") : post);
}

QLabel *RQContactRowParts::label(QWidget *parent, const QFont &font, const QColor &color, const QString &objectName)
{
    auto *label = new QLabel(parent);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}
