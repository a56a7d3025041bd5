#include "TestDesktopPieces.h"

#include "RQPhoneStyle.h"

#include <QScrollBar>
#include <QWidget>

namespace tvx::test {

namespace {

QString describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(a control drawn without its widget)");
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QStringLiteral(" '%1'").arg(widget->objectName());
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (!parent->objectName().isEmpty() && !parent->objectName().startsWith(QLatin1String("qt_"))) {
            text += QStringLiteral(" in '%1'").arg(parent->objectName());
            break;
        }
    }
    return text;
}

} // namespace

QStringList desktopPieces(QWidget *window)
{
    QStringList found;
    if (!window)
        return found;
    RQPhoneStyle::setDesktopPieceObserver([&found](const QWidget *widget, const QString &piece) {
        found << describe(widget) + QStringLiteral(": ") + piece;
    });
    window->grab();
    RQPhoneStyle::setDesktopPieceObserver({});
    for (const QScrollBar *bar : window->findChildren<QScrollBar *>()) {
        if (bar->isVisible() && RQPhoneStyle::isIndicatorShown(bar))
            found << describe(bar) + QStringLiteral(": a scroll bar shown at rest");
    }
    found.removeDuplicates();
    return found;
}

} // namespace tvx::test
