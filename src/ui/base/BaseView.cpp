#include "BaseView.h"

#include "RQColor.h"

BaseView::BaseView(QWidget *parent) : QWidget(parent) {}

QWidget *BaseView::whiteView(QWidget *parent, const QString &objectName)
{
    auto *view = new QWidget(parent);
    view->setObjectName(objectName);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, RQColor::whiteColor());
    view->setPalette(palette);
    return view;
}

#include "moc_BaseView.cpp"
