#pragma once

#include "BaseViewController.h"
#include "HomePageCell.h"
#include "ModuleManager.h"

#include <QList>
#include <QPointer>

class QLabel;
class QScrollArea;
class QTimer;
struct RQIndexPath;

// "全部功能": every module in two sections, "首页显示功能" and "其它". "管理  " starts editing, the
// badges take modules off or put them on the home page, and "完成  " saves the arrangement only
// when the home page holds exactly 6 modules. At rest a tap opens the module. A module is moved by
// dragging it (a long press, or pressing and moving): the drag starts editing mode, and each
// step of it is logged.
class ModuleManagementController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const int kHomeModuleCount = 6;

    explicit ModuleManagementController(QWidget *parent = nullptr);

    quint64 draggingType() const { return m_draggingType; }
    ModuleManager &moduleManager() { return m_moduleManager; }
    // The tiles of a section, in order.
    QList<HomePageCell *> cellsInSection(int section) const;
    QLabel *headerLabel(int section) const;

    void pressRightBarButton(QObject *sender) override;
    // "管理  " for true, "完成  " for false, then the visible tiles follow.
    void changeDraggingTypeToNormal(bool normal);
    bool couldMoveWithIndexPath(const RQIndexPath &from, const RQIndexPath &to);
    void configCellDraggingType(HomePageCell *cell);
    void updateVisibleCells();
    void homePageCellAddOrDeleteButtonPressed(HomePageCell *cell, bool add);
    // The tile being dragged, null between drags.
    HomePageCell *draggedCell() const { return m_draggedCell; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reloadGrid();
    void layoutGrid();
    qsizetype homeCount();
    RQIndexPath indexPathOfCell(const HomePageCell *cell) const;
    void beginDragging();
    void dragTo(const QPoint &inContent);
    void endDragging();

    ModuleManager m_moduleManager;
    quint64 m_draggingType = 0;
    QPointer<QScrollArea> m_scrollArea;
    QPointer<QWidget> m_content;
    QList<QLabel *> m_headers;
    QList<QList<HomePageCell *>> m_cells;
    QPointer<HomePageCell> m_pressedCell;
    QPointer<HomePageCell> m_draggedCell;
    QPoint m_pressGlobal;
    QPoint m_pressOffset;
    QPoint m_dragPoint;
    QTimer *m_longPress = nullptr;
};
