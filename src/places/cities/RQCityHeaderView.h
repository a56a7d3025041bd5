#pragma once

#include "BaseView.h"

class QLabel;
class QPushButton;

// The section header of the city and nationality pickers: the title on the left and, for the
// history section, a button on the right that clears it.
class RQCityHeaderView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 29;

    explicit RQCityHeaderView(QWidget *parent = nullptr);

    QLabel *leftLabel() const { return m_leftLabel; }
    QPushButton *rightButton() const { return m_rightButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_leftLabel = nullptr;
    QPushButton *m_rightButton = nullptr;
};
