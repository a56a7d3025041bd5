#pragma once

#include "BaseViewController.h"
#include "HomePageCell.h"
#include "ModuleManager.h"

#include <QHash>
#include <QList>
#include <QPointer>

class QLabel;
class QScrollArea;
class QTimer;
struct RQIndexPath;

// "全部功能": every module in two sections, "首页显示功能" and "其它". "管理  " starts editing, the
// badges take modules off or put them on the home page, and "完成  " saves the arrangement only
// when the home page holds exactly 6 modules. At rest a tap opens the module. A module is moved by
// holding it still until the long press starts a drag (a finger that moves first only swipes):
// the drag starts editing mode, and each step of it is logged.
class ModuleManagementController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const int kHomeModuleCount = 6;

    explicit ModuleManagementController(QWidget *parent = nullptr);

    // How long a finger rests on a tile before the drag starts; tests shorten or lengthen it.
    static void setLongPressDuration(int ms);
    // How long a badge's move glides the tiles to their new places (0: they jump).
    static void setMoveAnimationDuration(int ms);
    static int moveAnimationDuration();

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

    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reloadGrid();
    void layoutGrid();
    // Glides every tile whose module changed place from where that module stood before.
    void animateMovedTiles(const QHash<qint64, QPoint> &before);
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
