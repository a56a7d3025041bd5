#pragma once

#include "BaseTableViewCell.h"
#include "RQHorizontalScrollView.h"
#include "RQHorizontalScrollViewDelegate.h"
#include "RQTableView.h"

#include <QColor>
#include <QList>
#include <QPointer>

class NqTableViewCellDelegate;
class NqUtilityButtonView;
class RQBaseButton;
struct RQNotification;

// Posted at the end of every swipe with a map naming the table ("kNqTableViewKey") and the row
// ("kNqTableViewCellKey"); every other open row of that table closes.
inline constexpr char kNotificationDidScrolled_NqTableViewCell[] = "kNotificationDidScrolled_NqTableViewCell";
inline constexpr char kNqTableViewKey[] = "kNqTableViewKey";
inline constexpr char kNqTableViewCellKey[] = "kNqTableViewCellKey";

// A list row whose content slides sideways under the finger to show action buttons on its
// left or right; the buttons stay at the row's edge while the content slides. When the finger
// lifts the row settles closed, open left or open right by the swipe's speed and distance. A
// tap on an open row only closes it; a tap on a closed row selects it through the list's
// delegate and flashes its highlight. Only one row of a list stays open.
//
// Rows built in code put their content into scrollViewContentView(). A row that builds its own
// children first (the layout path, xibWithStyle) has them moved into the sliding content by
// the list-aware initialiser.
class NqTableViewCell : public BaseTableViewCell, public RQHorizontalScrollViewDelegate
{
    Q_OBJECT
public:
    enum CellState { kCellStateCenter = 0, kCellStateLeft = 1, kCellStateRight = 2 };

    // A row without list or buttons.
    explicit NqTableViewCell(QWidget *parent = nullptr);
    explicit NqTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);
    // A row of the list with its left and right buttons (left to right). Its height is the
    // list's row height; a list without one (0) gives the default row height.
    NqTableViewCell(const QString &reuseIdentifier, RQTableView *containingTableView,
                    const QList<RQBaseButton *> &leftUtilityButtons, const QList<RQBaseButton *> &rightUtilityButtons,
                    QWidget *parent = nullptr);

    // A row of class T made as from its layout (T builds its own children), then given its list
    // and buttons; T's constructor uses the layout constructor of this class.
    template<class T>
    static T *xibWithStyle(const QString &reuseIdentifier, RQTableView *containingTableView,
                           const QList<RQBaseButton *> &leftUtilityButtons, const QList<RQBaseButton *> &rightUtilityButtons)
    {
        T *cell = new T();
        cell->initWithContainingTableView(reuseIdentifier, containingTableView, leftUtilityButtons, rightUtilityButtons);
        return cell;
    }

    // The list-aware initialiser of a row made from its layout.
    void initWithContainingTableView(const QString &reuseIdentifier, RQTableView *containingTableView,
                                     const QList<RQBaseButton *> &leftUtilityButtons,
                                     const QList<RQBaseButton *> &rightUtilityButtons);

    QList<RQBaseButton *> leftUtilityButtons() const { return m_leftUtilityButtons; }
    QList<RQBaseButton *> rightUtilityButtons() const { return m_rightUtilityButtons; }
    // Setting a list after the row is built changes nothing shown until reloadUtilityButtons.
    void setLeftUtilityButtons(const QList<RQBaseButton *> &buttons) { m_leftUtilityButtons = buttons; }
    void setRightUtilityButtons(const QList<RQBaseButton *> &buttons) { m_rightUtilityButtons = buttons; }
    // Rebuilds both button sides from the lists and shows the row closed (a reused row whose
    // record offers other actions); buttons no longer listed are deleted.
    void reloadUtilityButtons();

    NqTableViewCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(NqTableViewCellDelegate *delegate) { m_delegate = delegate; }
    RQTableView *containingTableView() const;
    void setContainingTableView(RQTableView *tableView);
    RQHorizontalScrollView *cellScrollView() const;
    double rowHeight() const { return m_height; }
    void setRowHeight(double height) { m_height = height; }
    QWidget *scrollViewContentView() const;
    NqUtilityButtonView *scrollViewButtonViewLeft() const { return m_buttonViewLeft; }
    NqUtilityButtonView *scrollViewButtonViewRight() const { return m_buttonViewRight; }

    int cellState() const { return m_cellState; }
    bool isHighlighted() const { return m_highlighted; }

    double leftUtilityButtonsWidth() const;
    double rightUtilityButtonsWidth() const;
    double utilityButtonsPadding() const;
    // The closed offset: (left buttons width, 0).
    double scrollViewContentOffset() const { return leftUtilityButtonsWidth(); }

    // Closes the row (state 0) and tells the delegate.
    void hideUtilityButtonsAnimated(bool animated);
    // The sliding content's colour (white until set); the row's own background is unchanged.
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_contentColor; }

    // Every right button calls this: the delegate hears the index counted from the right edge.
    virtual void rightUtilityButtonHandler(RQBaseButton *button);
    // Every left button: the index counted from the left edge. Neither closes the row.
    virtual void leftUtilityButtonHandler(RQBaseButton *button);

    // The snap decisions when the finger lifts: each sets the target, the state, and tells the
    // delegate.
    void scrollToRight(double *targetOffsetX);
    void scrollToCenter(double *targetOffsetX);
    void scrollToLeft(double *targetOffsetX);

    // The scroll view's messages.
    void scrollViewDidScroll(RQHorizontalScrollView *scrollView) override;
    void scrollViewWillEndDragging(RQHorizontalScrollView *scrollView, double velocity, double *targetOffsetX) override;
    void scrollViewDidTap(RQHorizontalScrollView *scrollView, const QPointF &contentPosition) override;

protected:
    struct LayoutResource
    {
    };
    // A row made from its layout: nothing is built until the list-aware initialiser runs.
    NqTableViewCell(LayoutResource, QWidget *parent = nullptr);

    // The first step of the list-aware initialiser, before anything is set.
    virtual void willInitializer() {}
    // Builds the scroll view, the two button sides and the sliding content.
    void initializer();
    void layoutSubviews() override;
    void showEvent(QShowEvent *event) override;

private:
    void scrollViewPressed();
    void timerEndCellHighlight();
    void notificationCellDidScrolled(const RQNotification &notification);
    void buildButtonViews();
    void updateContentColor();

    QList<RQBaseButton *> m_leftUtilityButtons;
    QList<RQBaseButton *> m_rightUtilityButtons;
    NqTableViewCellDelegate *m_delegate = nullptr;
    QPointer<RQTableView> m_containingTableView;
    QPointer<RQHorizontalScrollView> m_cellScrollView;
    QPointer<QWidget> m_scrollViewContentView;
    NqUtilityButtonView *m_buttonViewLeft = nullptr;
    NqUtilityButtonView *m_buttonViewRight = nullptr;
    double m_height = 44;
    int m_cellState = kCellStateCenter;
    bool m_highlighted = false;
    bool m_built = false;
    QColor m_contentColor;
};
