#include "BaseLayoutView.h"

#include <cmath>

BaseLayoutView::BaseLayoutView(QWidget *parent) : BaseView(parent) {}

QWidget *BaseLayoutView::slotView(int index) const
{
    return index >= 0 && index < kSlotCount ? m_slots[size_t(index)].data() : nullptr;
}

void BaseLayoutView::setSlotView(int index, QWidget *view)
{
    if (index < 0 || index >= kSlotCount)
        return;
    m_slots[size_t(index)] = view;
    // The top and bottom slots belong to the layout view; the middle ones to whoever made them.
    const bool owned = index < 3 || index >= kSlotCount - 3;
    if (owned && view && !view->parentWidget())
        view->setParent(this);
}

bool BaseLayoutView::isShowWithView(const QWidget *view)
{
    return view && !(view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

void BaseLayoutView::layoutSubviews()
{
    updateAllSubViews();
}

void BaseLayoutView::updateView(QWidget *view, double *deltaY)
{
    if (!isShowWithView(view) || !deltaY)
        return;
    const QRect frame = view->geometry();
    view->setGeometry(frame.x(), int(std::lround(*deltaY)), frame.width(), frame.height());
    *deltaY += frame.height() + m_deltaViewGap;
    if (!view->parentWidget()) {
        view->setParent(this);
        view->show();
    }
    if (m_viewBackgroundColor.isValid()) {
        view->setAutoFillBackground(true);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, m_viewBackgroundColor);
        view->setPalette(palette);
    }
}

void BaseLayoutView::updateAllSubViews()
{
    double y = m_deltaTop;
    for (const QPointer<QWidget> &slot : m_slots)
        updateView(slot.data(), &y);
    const double height = y == m_deltaTop ? 0 : y + m_deltaBottom - m_deltaViewGap;
    const int h = int(std::lround(height));
    if (this->height() != h)
        setGeometry(x(), this->y(), width(), h);
}

void BaseLayoutView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    updateAllSubViews();
}

#include "moc_BaseLayoutView.cpp"
