#pragma once

#include "BaseView.h"

#include <QColor>
#include <QPointer>
#include <array>

// Stacks up to sixteen slot views from top to bottom, skipping hidden and empty ones, and takes
// their height, so a detail page can hide whole blocks and let the rest close the gap. Slots in
// order: topView1-3, bgView1-10, bottomView1-3.
class BaseLayoutView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kSlotCount = 16;

    explicit BaseLayoutView(QWidget *parent = nullptr);

    double deltaTop() const { return m_deltaTop; }
    void setDeltaTop(double delta) { m_deltaTop = delta; }
    double deltaBottom() const { return m_deltaBottom; }
    void setDeltaBottom(double delta) { m_deltaBottom = delta; }
    double deltaViewGap() const { return m_deltaViewGap; }
    void setDeltaViewGap(double gap) { m_deltaViewGap = gap; }
    // Given to every shown slot view at layout; an invalid colour leaves their colours.
    QColor viewBackgroundColor() const { return m_viewBackgroundColor; }
    void setViewBackgroundColor(const QColor &color) { m_viewBackgroundColor = color; }

    // Slot i in stacking order (0 topView1 ... 15 bottomView3); out of range gives null.
    QWidget *slotView(int index) const;
    void setSlotView(int index, QWidget *view);

#define TVX_LAYOUT_SLOT(getter, setter, index)                                                                      \
    QWidget *getter() const { return slotView(index); }                                                             \
    void setter(QWidget *view) { setSlotView(index, view); }
    TVX_LAYOUT_SLOT(topView1, setTopView1, 0)
    TVX_LAYOUT_SLOT(topView2, setTopView2, 1)
    TVX_LAYOUT_SLOT(topView3, setTopView3, 2)
    TVX_LAYOUT_SLOT(bgView1, setBgView1, 3)
    TVX_LAYOUT_SLOT(bgView2, setBgView2, 4)
    TVX_LAYOUT_SLOT(bgView3, setBgView3, 5)
    TVX_LAYOUT_SLOT(bgView4, setBgView4, 6)
    TVX_LAYOUT_SLOT(bgView5, setBgView5, 7)
    TVX_LAYOUT_SLOT(bgView6, setBgView6, 8)
    TVX_LAYOUT_SLOT(bgView7, setBgView7, 9)
    TVX_LAYOUT_SLOT(bgView8, setBgView8, 10)
    TVX_LAYOUT_SLOT(bgView9, setBgView9, 11)
    TVX_LAYOUT_SLOT(bgView10, setBgView10, 12)
    TVX_LAYOUT_SLOT(bottomView1, setBottomView1, 13)
    TVX_LAYOUT_SLOT(bottomView2, setBottomView2, 14)
    TVX_LAYOUT_SLOT(bottomView3, setBottomView3, 15)
#undef TVX_LAYOUT_SLOT

    void layoutSubviews();
    // Places the shown slots and sets the view's own height to fit them (0 with none shown).
    void updateAllSubViews();
    // Places one slot at *deltaY and moves *deltaY below it.
    void updateView(QWidget *view, double *deltaY);
    // Not null and not hidden on purpose (a view not yet shown with its parent counts as shown).
    static bool isShowWithView(const QWidget *view);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    double m_deltaTop = 0;
    double m_deltaBottom = 0;
    double m_deltaViewGap = 0;
    QColor m_viewBackgroundColor;
    std::array<QPointer<QWidget>, kSlotCount> m_slots;
};
