#include "RQRowLabel.h"

#include <QLabel>

QLabel *RQRowLabel::make(QWidget *row, const QString &name, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(row);
    label->setObjectName(name);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
