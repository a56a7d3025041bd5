#pragma once

#include "BaseView.h"

class QLabel;

// A section title of the feature menu: an icon and a caption on a clear background.
class RQSideHeaderView : public BaseView
{
    Q_OBJECT
public:
    explicit RQSideHeaderView(QWidget *parent = nullptr);

    QLabel *leftImageView() const { return m_leftImageView; }
    QLabel *leftLabel() const { return m_leftLabel; }
    void setImageAndText(const QString &imageName, const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_leftImageView = nullptr;
    QLabel *m_leftLabel = nullptr;
};
