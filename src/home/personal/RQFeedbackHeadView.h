#pragma once

#include "BaseView.h"

class PlaceholderTextView;

// The opinion box at the top of the feedback page.
class RQFeedbackHeadView : public BaseView
{
    Q_OBJECT
public:
    explicit RQFeedbackHeadView(QWidget *parent = nullptr);

    PlaceholderTextView *textView() const { return m_textView; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PlaceholderTextView *m_textView = nullptr;
};
