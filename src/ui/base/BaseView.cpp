#include "BaseView.h"

BaseView::BaseView(QWidget *parent) : QWidget(parent) {}
