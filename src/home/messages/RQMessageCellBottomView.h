#pragma once

#include "BaseView.h"

class RQBaseButton;

// The approval bar under a message about a task the user may approve: a return (or reject)
// button and an agree button side by side under a hairline.
class RQMessageCellBottomView : public BaseView
{
    Q_OBJECT
public:
    explicit RQMessageCellBottomView(QWidget *parent = nullptr);

    QWidget *lineView() const { return m_lineView; }
    QWidget *verticallineView() const { return m_verticallineView; }
    RQBaseButton *tuihuiButton() const { return m_tuihuiButton; }
    RQBaseButton *agreeButton() const { return m_agreeButton; }
    // The return button's width: half the screen less the divider.
    double constraintTuihuiButtonWidth() const { return m_tuihuiWidth; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_lineView = nullptr;
    QWidget *m_verticallineView = nullptr;
    RQBaseButton *m_tuihuiButton = nullptr;
    RQBaseButton *m_agreeButton = nullptr;
    double m_tuihuiWidth = 0;
};
