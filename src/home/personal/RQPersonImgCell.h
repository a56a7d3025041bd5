#pragma once

#include "BaseTableViewCell.h"

class GroupImageView;
class QLabel;

// The photo row of the personal settings page: "头像设置" and the round photo.
class RQPersonImgCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQPersonImgCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    GroupImageView *headImgView() const { return m_headImgView; }
    // Shows a picture picked on the page instead of the stored photo (a null image: the stored one).
    void setPickedImage(const QImage &image);
    QImage pickedImage() const { return m_pickedImage; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_headLabel = nullptr;
    GroupImageView *m_headImgView = nullptr;
    QImage m_pickedImage;
};
