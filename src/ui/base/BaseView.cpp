#include "BaseView.h"

BaseView::BaseView(QWidget *parent) : QWidget(parent) {}

#include "moc_BaseView.cpp"
