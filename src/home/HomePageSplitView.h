#pragma once

#include <QWidget>

// The thin grey line between rows of a module or bill-type grid.
class HomePageSplitView : public QWidget
{
    Q_OBJECT
public:
    explicit HomePageSplitView(QWidget *parent = nullptr);
};
