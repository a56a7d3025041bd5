#pragma once

#include "BaseView.h"

class QLabel;

// A grey section band with a heading, used as a table section header.
class RQSectionView : public BaseView
{
    Q_OBJECT
public:
    explicit RQSectionView(QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_textLabel; }
    // The heading's distance from the left edge (15 unless a screen moves it).
    double textLeftMargin() const { return m_textLeftMargin; }
    void setTextLeftMargin(double margin);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void awakeFromNib();
    void layoutSubviews();

    QLabel *m_textLabel;
    double m_textLeftMargin = 15;
};
