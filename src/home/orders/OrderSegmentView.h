/*
 * Holds a segment's description together with its selection state, so either can change without
 * the other being lost. The button is handed out for the owner to connect to, since the view
 * itself does not react to taps.
 */
#pragma once

#include "BaseView.h"
#include "OrderSegmentViewData.h"

#include <QColor>

class QLabel;
class RQBaseButton;

// One picture segment of the my-orders header: picture, title and a selection bar that takes
// the segment's colour while it is selected.
class OrderSegmentView : public BaseView
{
    Q_OBJECT
public:
    explicit OrderSegmentView(QWidget *parent = nullptr);

    RQBaseButton *bgButton() const { return m_bgButton; }
    QLabel *imageView() const { return m_imageView; }
    QLabel *textLabel() const { return m_textLabel; }
    QWidget *bottomView() const { return m_bottomView; }
    QColor selectedColor() const { return m_selectedColor; }
    QColor normalColor() const { return m_normalColor; }

    const OrderSegmentViewData &dataSource() const { return m_dataSource; }
    void setDataSource(const OrderSegmentViewData &data);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    RQBaseButton *m_bgButton = nullptr;
    QLabel *m_imageView = nullptr;
    QLabel *m_textLabel = nullptr;
    QWidget *m_bottomView = nullptr;
    // Taken from the description by setDataSource and used for the bar only.
    QColor m_selectedColor;
    // Bar colour while unselected, set to clear in the constructor.
    QColor m_normalColor;
    OrderSegmentViewData m_dataSource;
    // Remembered so that a new description can be painted in the state the segment already has.
    bool m_selected = false;
};
