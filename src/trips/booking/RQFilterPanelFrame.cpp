#include "RQFilterPanelFrame.h"

#include "RQFilterPanelBar.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

RQFilterPanelFrame RQFilterPanelFrame::build(QWidget *panel, const Names &names, const QString &leftListStyle)
{
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    panel->resize(panel->width(), 360);

    RQFilterPanelFrame frame;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    frame.bar = new RQFilterPanelBar(names.cancelButton, names.resetButton, names.confirmButton, panel);
    column->addWidget(frame.bar);

    auto *lists = new QHBoxLayout();
    lists->setSpacing(0);
    frame.leftList = new QListWidget(panel);
    frame.leftList->setObjectName(names.leftList);
    frame.leftList->setFixedWidth(110);
    frame.leftList->setStyleSheet(leftListStyle);
    frame.rightList = new QListWidget(panel);
    frame.rightList->setObjectName(names.rightList);
    frame.rightList->setStyleSheet(QStringLiteral("QListWidget { border: none; font-size: 15px; }"
                                                  "QListWidget::item { height: 40px; padding-left: 12px; }"
                                                  "QListWidget::item:selected { background: transparent; }"));
    lists->addWidget(frame.leftList);
    lists->addWidget(frame.rightList, 1);
    column->addLayout(lists, 1);
    return frame;
}
