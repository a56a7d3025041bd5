#pragma once

#include "RQBaseButton.h"

// The outlined toggle of filter panels: a thin navigation-blue border and title, filled blue
// with a white title while selected. Styles 0 and 1 have this look; other styles are only kept.
class RQSelectButton : public RQBaseButton
{
    Q_OBJECT
public:
    explicit RQSelectButton(QWidget *parent = nullptr);

    quint64 style() const { return m_style; }
    void setStyle(quint64 style);
    void setSelected(bool selected) override;

private:
    void commonSet();

    quint64 m_style = 0;
};
