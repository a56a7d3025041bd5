#pragma once

#include "BaseFloatingView.h"
#include "KxStackMenuItemDelegate.h"

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QSizeF>

class KxStackMenuDelegate;
class KxStackMenuItem;
class QGraphicsOpacityEffect;
class RQBaseButton;

// A floating button that unfolds a stack of captioned items above (stack position 0) or below
// (1) itself: each item slides out along a short path with a bounce while its caption opens,
// and a black layer dims the screen to 0.3. A tap anywhere but on an item folds the stack back;
// a tap on an item tells the delegate. Draggable and resting like any floating view, but it
// keeps its alpha while open or moving.
class KxStackMenu : public BaseFloatingView, public KxStackMenuItemDelegate
{
    Q_OBJECT
public:
    enum StackPosition { Up = 0, Down = 1 };

    // No menu without an image: returns null then.
    static KxStackMenu *menuWithImage(const QPixmap &image, QWidget *parent = nullptr);
    explicit KxStackMenu(QWidget *contentView, QWidget *parent = nullptr);
    ~KxStackMenu() override;

    QWidget *backgroundView() const { return m_backgroundView; }
    double itemsSpacing() const { return m_itemsSpacing; }
    void setItemsSpacing(double spacing);
    bool bouncingAnimation = true;
    double openAnimationDuration = 0.4;
    double closeAnimationDuration = 0.4;
    double openAnimationDurationOffset = 0;
    double closeAnimationDurationOffset = 0;
    int animationType = 0;
    int stackPosition() const { return m_stackPosition; }
    void setStackPosition(int position);
    bool isOpen() const { return m_isOpen; }
    bool isAnimating() const { return m_isAnimating; }
    KxStackMenuDelegate *delegate() const { return m_delegate; }
    void setDelegate(KxStackMenuDelegate *delegate) { m_delegate = delegate; }

    void setAlpha(double alpha) override;
    // Lays the dim layer (once) and then the menu over the host.
    void showInView(QWidget *host);
    void addItem(KxStackMenuItem *item, bool computeSize = true);
    void addItems(const QList<KxStackMenuItem *> &items);
    void removeItem(KxStackMenuItem *item, bool computeSize = true);
    void removeItemAtIndex(quint64 index);
    void removeAllItems();
    QList<KxStackMenuItem *> items() const;
    void updateAllItemsUserInteractionEnabled(bool enabled);
    void updateAllItemsHidden(bool hidden);
    void computeOpenedSize();
    QSizeF openedSize() const { return m_openedSize; }
    QPointF baseButtonOpenedCenter() const { return m_baseButtonOpenedCenter; }
    RQBaseButton *baseButton() const { return m_baseButton; }
    // An item's duration for the type: 0 all the full duration, 1 growing, 2 shrinking.
    double durationForItem(int index, double duration) const;
    // An item's start delay in milliseconds (whole milliseconds, fractions dropped).
    static int delayMsForItem(int index, double offset);

    void toggleStack();
    void openStack();
    void closeStack();
    void pressFloatingView() override;
    void didTouchStackMenuItem(KxStackMenuItem *item) override;

protected:
    void initilazier() override;

private:
    KxStackMenu(const QPixmap &image, QWidget *parent);
    void moveItem(KxStackMenuItem *item, const QPointF &center, double duration, bool opening, bool bouncing);
    void animationDidStop();
    void recenterItems();
    void setBaseButtonCenter(const QPointF &center);
    void setDimAlpha(double alpha, double duration, const std::function<void()> &done);

    QPointer<QWidget> m_backgroundView;
    QGraphicsOpacityEffect *m_dim = nullptr;
    RQBaseButton *m_baseButton = nullptr;
    QList<KxStackMenuItem *> m_items;
    QSizeF m_openedSize;
    QPointF m_baseButtonOpenedCenter;
    double m_itemsSpacing = 6;
    int m_stackPosition = Up;
    bool m_isOpen = false;
    bool m_isAnimating = false;
    int m_animatedItemTag = 0;
    KxStackMenuDelegate *m_delegate = nullptr;
};
