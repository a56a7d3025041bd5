#include "RQRowLabel.h"

#include <QLabel>

QLabel *RQRowLabel::make(QWidget *row, const QString &name, const QFont &font, const QColor &color, Qt::Alignment alignment)
{
    auto *label = new QLabel(row);
    label->setObjectName(name);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    label->setAlignment(alignment);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QLabel *RQRowLabel::styled(QWidget *row, const QString &name, const QString &styleSheet, Qt::Alignment alignment)
{
    auto *label = new QLabel(row);
    label->setObjectName(name);
    label->setStyleSheet(styleSheet);
    label->setAlignment(alignment);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
