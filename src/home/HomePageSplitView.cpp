/*
 * Paints its whole area light grey: auto-fill is on and the palette's Window colour supplies the
 * fill.
 */
#include "HomePageSplitView.h"

HomePageSplitView::HomePageSplitView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homePageSplitView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(226, 226, 226));
    setPalette(palette);
}

#include "moc_HomePageSplitView.cpp"
