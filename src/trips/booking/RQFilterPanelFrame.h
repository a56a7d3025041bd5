#pragma once

#include <QString>

class QListWidget;
class QWidget;
class RQFilterPanelBar;

// The body the hotel and train filter panels share: a white panel 360 high with the button bar on
// top, the groups list (110 wide) on the left and the options list on the right. Each panel keeps
// its own object names, its groups list's look and what a tap does.
class RQFilterPanelFrame
{
public:
    struct Names {
        QString cancelButton;
        QString resetButton;
        QString confirmButton;
        QString leftList;
        QString rightList;
    };

    // Lays the parts out in `panel`, which owns them.
    static RQFilterPanelFrame build(QWidget *panel, const Names &names, const QString &leftListStyle);

    RQFilterPanelBar *bar = nullptr;
    QListWidget *leftList = nullptr;
    QListWidget *rightList = nullptr;
};
