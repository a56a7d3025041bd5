#pragma once

#include "CustomActionSheetModel.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"

#include <QList>
#include <QWidget>

class CustomActionSheetDelegate;
class QGraphicsOpacityEffect;
class RQTableView;

// The table action sheet: a plain list slides up from the bottom edge over a grey backdrop. Row
// 0 is a heading; a tap on another row closes the sheet and reports that row once; a tap on the
// backdrop closes it without a choice. A closed sheet is gone and is not shown again.
class CustomActionSheet : public QWidget, public RQTableViewDataSource, public RQTableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 250;
    static constexpr double kRowHeight = 44;
    static constexpr double kBackdropAlpha = 0.4;

    // The height is not used: every row is 44 high.
    CustomActionSheet(const QList<CustomActionSheetModel> &list, double height);
    static CustomActionSheet *initWithlist(const QList<CustomActionSheetModel> &list, double height);

    // Lays the sheet over the whole window (the view is not used); a second call does nothing.
    void showInView(QWidget *view);
    void tappedCancel();

    CustomActionSheetDelegate *delegate() const { return m_delegate; }
    void setDelegate(CustomActionSheetDelegate *delegate) { m_delegate = delegate; }
    QList<CustomActionSheetModel> listData() const { return m_listData; }
    RQTableView *tableview() const { return m_tableview; }
    // The backdrop colour's alpha (0.4 once shown) and the whole sheet's opacity (0 once closed).
    double backdropAlpha() const { return m_alpha; }
    double opacity() const;
    bool isClosing() const { return m_closing; }

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void animeData();

    QList<CustomActionSheetModel> m_listData;
    CustomActionSheetDelegate *m_delegate = nullptr;
    RQTableView *m_tableview = nullptr;
    double m_alpha = 0;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QGraphicsOpacityEffect *m_rowsOpacity = nullptr;
    bool m_shown = false;
    bool m_closing = false;
    bool m_pressed = false;
};
