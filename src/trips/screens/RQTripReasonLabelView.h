#pragma once

#include "BaseView.h"

class BaseImageView;
class QLabel;

// One reason of a node: a caption on the left, the reason's text on the right over as many
// lines as it needs.
class RQTripReasonLabelView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kCaptionWidth = 70;
    static constexpr int kCaptionHeight = 21;

    explicit RQTripReasonLabelView(QWidget *parent = nullptr);

    BaseImageView *leftImageView() const { return m_leftImageView; }
    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }

    // Takes the rectangle's origin and width; the height follows the reason's text.
    void updateFrame(const QRect &rect);

private:
    BaseImageView *m_leftImageView = nullptr;
    QLabel *m_leftLabel = nullptr;
    QLabel *m_rightLabel = nullptr;
};
