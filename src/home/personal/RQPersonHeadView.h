#pragma once

#include "BaseView.h"

class GroupImageView;
class QLabel;
class QPushButton;

// The personal centre's header: the user's photo, name, department and corporation, or the
// default photo and "未登录" for a signed-out user. The whole header is one tap button.
class RQPersonHeadView : public BaseView
{
    Q_OBJECT
public:
    explicit RQPersonHeadView(QWidget *parent = nullptr);

    QPushButton *actionBtn() const { return m_actionBtn; }
    QLabel *loginOutLabel() const { return m_loginOutLabel; }
    // The default photo of a signed-out user.
    QLabel *imageView() const { return m_imageView; }
    GroupImageView *headImageView() const { return m_headImageView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *deptLabel() const { return m_deptLabel; }
    QLabel *companyLabel() const { return m_companyLabel; }

    void showLoginOutUI();
    void reloadData();
    void reloadPhotoImageView();

    // The signed-out photo, "requisition_default_head_image", at that side.
    static QPixmap defaultHeadImage(int side);
    // Where the photo sits: 90 points square, its white border of one point inside.
    QRect photoFrame() const;
    static constexpr int kBorderWidth = 1;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_actionBtn = nullptr;
    QLabel *m_loginOutLabel = nullptr;
    QLabel *m_imageView = nullptr;
    GroupImageView *m_headImageView = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_deptLabel = nullptr;
    QLabel *m_companyLabel = nullptr;
};
