#pragma once

#include "BaseView.h"
#include "ImageEntity.h"
#include "ZqSwipeLockViewDelegate.h"

class GroupImageView;
class QLabel;
class RQBaseButton;
class ZqSwipeLockView;
class ZqSwipeMainViewDelegate;

// The gesture screen's view: the prompt, the user's avatar, the grid and the button that leads
// to the password login.
class ZqSwipeMainView : public BaseView, public ZqSwipeLockViewDelegate
{
    Q_OBJECT
public:
    explicit ZqSwipeMainView(QWidget *parent = nullptr);

    static ZqSwipeMainView *defaultMainViewWithNoNavigation(QWidget *parent = nullptr);
    static ZqSwipeMainView *defaultMainViewWithNavigation(QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    GroupImageView *imageView() const { return m_imageView; }
    ZqSwipeLockView *lockView() const { return m_lockView; }
    RQBaseButton *loginButton() const { return m_loginButton; }
    bool showLine() const;
    void setShowLine(bool show);
    bool hasNavigation() const { return m_hasNavigation; }
    void setHasNavigation(bool hasNavigation);
    ZqSwipeMainViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZqSwipeMainViewDelegate *delegate) { m_delegate = delegate; }
    // The avatar: the user's photo through the image loader, the name until it has arrived.
    void setAvatar(const ImageEntity &entity);

    quint64 swipeViewDidEndSwipeWithPassword(ZqSwipeLockView *swipeView, const QString &password) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void masLayoutSubviews();

    QLabel *m_titleLabel = nullptr;
    GroupImageView *m_imageView = nullptr;
    ZqSwipeLockView *m_lockView = nullptr;
    RQBaseButton *m_loginButton = nullptr;
    ZqSwipeMainViewDelegate *m_delegate = nullptr;
    bool m_hasNavigation = false;
};
