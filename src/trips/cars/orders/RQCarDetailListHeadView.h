#pragma once

#include "BaseView.h"
#include "CarSettlementEntity.h"

class QLabel;

// The head of the settlement screen: the route map on top, the distance and time driven, the
// total, then the fee lines, each line folded away when its amount is nothing.
class RQCarDetailListHeadView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kMapHeight = 160;
    static constexpr int kLineHeight = 30;
    static constexpr int kLineCount = 9;

    explicit RQCarDetailListHeadView(QWidget *parent = nullptr);

    const CarSettlementEntity &entity() const { return m_entity; }
    void setEntity(const CarSettlementEntity &settlement);

    QWidget *mapBgView() const { return m_mapBgView; }
    QLabel *headLabel() const { return m_headLabel; }
    QLabel *centerPriceLabel() const { return m_centerPriceLabel; }
    // "元" after the total.
    QLabel *centerUnitLabel() const { return m_centerUnitLabel; }
    // Line n (1 to 9): its container and its left and right texts.
    QWidget *lineView(int n) const { return m_lines.value(n - 1).view; }
    QLabel *leftLabel(int n) const { return m_lines.value(n - 1).left; }
    QLabel *rightLabel(int n) const { return m_lines.value(n - 1).right; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutLines();

    struct LineViews
    {
        QWidget *view = nullptr;
        QLabel *left = nullptr;
        QLabel *right = nullptr;
    };
    CarSettlementEntity m_entity;
    QWidget *m_mapBgView = nullptr;
    QLabel *m_headLabel = nullptr;
    QLabel *m_centerPriceLabel = nullptr;
    QLabel *m_centerUnitLabel = nullptr;
    QWidget *m_divLine = nullptr;
    QList<LineViews> m_lines;
};
