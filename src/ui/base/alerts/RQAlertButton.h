#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

// The flat, unfocusable text buttons along the bottom of the choice and text alerts.
class RQAlertButton
{
public:
    static QPushButton *buttonWithTitle(const QString &title, const QColor &color, QWidget *parent);
};
