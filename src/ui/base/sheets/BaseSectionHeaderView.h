#pragma once

#include "BaseView.h"

class QLabel;

// A list section header with a title on the left.
class BaseSectionHeaderView : public BaseView
{
    Q_OBJECT
public:
    explicit BaseSectionHeaderView(QWidget *parent = nullptr);

    // The standard header height on every device.
    static double defaultHeight() { return 40.0; }

    QLabel *leftLabel() const { return m_leftLabel; }
    // Where the title starts (15 unless a list moves it).
    int leftLabelX() const { return m_leftLabelX; }
    void setLeftLabelX(int x);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();
    QLabel *m_leftLabel;
    int m_leftLabelX = 15;
};
