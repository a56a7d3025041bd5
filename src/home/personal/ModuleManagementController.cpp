#include "ModuleManagementController.h"

#include "HomePageCell.h"
#include "ModuleOpening.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQIndexPath.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "ThirdPartyManager.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>

namespace {

constexpr int kModuleHeaderHeight = 40;
constexpr int kModuleFooterHeight = 26;
constexpr int kModuleSpacing = 6;
int g_longPressMs = 500;
int g_moveAnimationMs = 250;

} // namespace

void ModuleManagementController::setMoveAnimationDuration(int ms)
{
    g_moveAnimationMs = qMax(0, ms);
}

int ModuleManagementController::moveAnimationDuration()
{
    return g_moveAnimationMs;
}

void ModuleManagementController::setLongPressDuration(int ms)
{
    g_longPressMs = qMax(0, ms);
}

ModuleManagementController::ModuleManagementController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("moduleManagement"));
}

void ModuleManagementController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("全部功能"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(palette);
    setAutoFillBackground(true);
    changeDraggingTypeToNormal(true);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("moduleGrid"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget();
    m_scrollArea->setWidget(m_content);
    m_scrollArea->setWidgetResizable(false);
    const QStringList titles = {QStringLiteral("首页显示功能"), QStringLiteral("其它")};
    for (const QString &title : titles) {
        auto *label = new QLabel(title, m_content);
        label->setFont(RQFont::UIFontSizeOften1());
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, RQColor::ordinaryDeepColor());
        label->setPalette(labelPalette);
        m_headers.append(label);
    }
    m_scrollArea->show();
    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    connect(m_longPress, &QTimer::timeout, this, [this] { beginDragging(); });
    reloadGrid();
}

void ModuleManagementController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // A module opened from here (or elsewhere) since the tiles were drawn has lost its new mark.
    updateVisibleCells();
}

QList<HomePageCell *> ModuleManagementController::cellsInSection(int section) const
{
    return m_cells.value(section);
}

QLabel *ModuleManagementController::headerLabel(int section) const
{
    return m_headers.value(section);
}

qsizetype ModuleManagementController::homeCount()
{
    return m_moduleManager.userModule().value(0).size();
}

void ModuleManagementController::reloadGrid()
{
    if (!m_content)
        return;
    const ModuleManager::Arrangement arrangement = m_moduleManager.userModule();
    m_cells.resize(2);
    for (int section = 0; section < 2; ++section) {
        QList<HomePageCell *> &cells = m_cells[section];
        const QList<qint64> types = arrangement.value(section);
        while (cells.size() > types.size())
            delete cells.takeLast();
        while (cells.size() < types.size()) {
            auto *cell = new HomePageCell(m_content);
            cell->installEventFilter(this);
            connect(cell, &HomePageCell::addOrDeleteButtonPressed, this,
                    &ModuleManagementController::homePageCellAddOrDeleteButtonPressed);
            cell->show();
            cells.append(cell);
        }
        for (int item = 0; item < cells.size(); ++item) {
            HomePageCell *cell = cells[item];
            cell->setProperty("section", section);
            cell->setInformation(m_moduleManager.moduleInformationWithIndexPath(RQIndexPath::indexPathForRow(item, section)));
        }
    }
    updateVisibleCells();
    layoutGrid();
}

void ModuleManagementController::layoutGrid()
{
    if (!m_scrollArea || !m_content)
        return;
    m_scrollArea->setGeometry(rect());
    const int w = width();
    const double side = (w - 24) / 3.0;
    int y = 0;
    for (int section = 0; section < m_cells.size(); ++section) {
        if (QLabel *header = m_headers.value(section))
            header->setGeometry(12, y, w - 24, kModuleHeaderHeight);
        y += kModuleHeaderHeight;
        const QList<HomePageCell *> &cells = m_cells[section];
        for (int item = 0; item < cells.size(); ++item) {
            const int column = item % 3;
            const int row = item / 3;
            cells[item]->setGeometry(qRound(kModuleSpacing + column * (side + kModuleSpacing)),
                                     qRound(y + row * (side + kModuleSpacing)), qRound(side), qRound(side));
        }
        const int rows = int((cells.size() + 2) / 3);
        y += qRound(rows * side + qMax(0, rows - 1) * kModuleSpacing);
        if (section == 0)
            y += kModuleFooterHeight;
    }
    m_content->resize(w, y + kModuleSpacing);
    // The dragged tile stays under the finger.
    if (m_draggedCell) {
        m_draggedCell->move(m_dragPoint - m_pressOffset);
        m_draggedCell->raise();
    }
}

void ModuleManagementController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    layoutGrid();
}

void ModuleManagementController::changeDraggingTypeToNormal(bool normal)
{
    setRightBarButtonWithTarget(this, normal ? QStringLiteral("管理  ") : QStringLiteral("完成  "), QString());
    updateVisibleCells();
}

void ModuleManagementController::configCellDraggingType(HomePageCell *cell)
{
    if (!cell)
        return;
    quint64 type = m_draggingType;
    if (m_draggingType == 4) {
        const bool canMove = cell->information() && cell->information()->canMove;
        if (cell->property("section").toInt() == 0)
            type = (homeCount() >= 2 && canMove) ? HomePageCell::DraggingDelete : HomePageCell::DraggingArrange;
        else
            type = (homeCount() < kHomeModuleCount && canMove) ? HomePageCell::DraggingAdd : HomePageCell::DraggingArrange;
    }
    cell->setDraggingType(type);
}

void ModuleManagementController::updateVisibleCells()
{
    for (const QList<HomePageCell *> &cells : std::as_const(m_cells)) {
        for (HomePageCell *cell : cells) {
            configCellDraggingType(cell);
            cell->needShowIsNew(cell->information() && m_moduleManager.isNewModuleWithType(cell->information()->type));
        }
    }
}

bool ModuleManagementController::couldMoveWithIndexPath(const RQIndexPath &from, const RQIndexPath &to)
{
    if (from.section == 0 && to.section != 0) {
        if (homeCount() < 2)
            return false;
        if (to.row < m_moduleManager.userModule().value(to.section).size())
            return true;
    }
    if (from.section == 1 && to.section == 0 && homeCount() >= kHomeModuleCount)
        return false;
    const std::optional<ModuleInformation> target = m_moduleManager.moduleInformationWithIndexPath(to);
    return target && target->canMove;
}

void ModuleManagementController::pressRightBarButton(QObject *)
{
    if (m_draggingType == 4 && homeCount() != kHomeModuleCount) {
        RQProgressHUB::showWithText(QStringLiteral("首页显示功能必须设置为6个"));
        return;
    }
    const bool finishing = m_draggingType == 4;
    m_draggingType = finishing ? 0 : 4;
    changeDraggingTypeToNormal(finishing);
    if (finishing) {
        m_moduleManager.save();
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kReloadModuleNotification));
    }
}

void ModuleManagementController::homePageCellAddOrDeleteButtonPressed(HomePageCell *cell, bool add)
{
    const int section = cell ? cell->property("section").toInt() : -1;
    const qsizetype item = section >= 0 ? m_cells.value(section).indexOf(cell) : -1;
    if (item < 0 || m_draggingType != 4)
        return;
    // The badges only show where the move is allowed; a stale tap must not break the limits.
    if (add ? (section == 0 || homeCount() >= kHomeModuleCount) : (section != 0 || homeCount() < 2))
        return;
    const RQIndexPath from = RQIndexPath::indexPathForRow(int(item), section);
    const RQIndexPath to = add ? RQIndexPath::indexPathForRow(int(homeCount()), 0) : RQIndexPath::indexPathForRow(0, 1);
    QHash<qint64, QPoint> before;
    for (const QList<HomePageCell *> &cells : std::as_const(m_cells))
        for (HomePageCell *tile : cells)
            if (tile->information())
                before.insert(tile->information()->type, tile->pos());
    m_moduleManager.moveItemAtIndexPath(from, to);
    reloadGrid();
    animateMovedTiles(before);
}

void ModuleManagementController::animateMovedTiles(const QHash<qint64, QPoint> &before)
{
    if (g_moveAnimationMs <= 0)
        return;
    for (const QList<HomePageCell *> &cells : std::as_const(m_cells)) {
        for (HomePageCell *tile : cells) {
            if (!tile->information())
                continue;
            const auto old = before.constFind(tile->information()->type);
            const QPoint target = tile->pos();
            if (old == before.constEnd() || *old == target)
                continue;
            // The tiles are filled by position: each starts where its module stood and glides over.
            auto *glide = new QPropertyAnimation(tile, "pos", tile);
            glide->setDuration(g_moveAnimationMs);
            glide->setEasingCurve(QEasingCurve::InOutQuad);
            glide->setStartValue(*old);
            glide->setEndValue(target);
            tile->move(*old);
            tile->raise();
            glide->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
}

RQIndexPath ModuleManagementController::indexPathOfCell(const HomePageCell *cell) const
{
    for (int section = 0; section < m_cells.size(); ++section) {
        const qsizetype item = m_cells.at(section).indexOf(const_cast<HomePageCell *>(cell));
        if (item >= 0)
            return RQIndexPath::indexPathForRow(int(item), section);
    }
    return RQIndexPath::indexPathForRow(-1, -1);
}

void ModuleManagementController::beginDragging()
{
    m_longPress->stop();
    HomePageCell *cell = m_pressedCell;
    if (!cell || m_draggedCell || !cell->information() || !cell->information()->canMove)
        return;
    m_draggedCell = cell;
    // A drag starts editing mode, also when the module ends where it started.
    m_draggingType = 4;
    changeDraggingTypeToNormal(false);
    cell->raise();
}

void ModuleManagementController::dragTo(const QPoint &inContent)
{
    if (!m_draggedCell)
        return;
    m_dragPoint = inContent;
    m_draggedCell->move(inContent - m_pressOffset);
    m_draggedCell->raise();
    const RQIndexPath from = indexPathOfCell(m_draggedCell);
    RQIndexPath to = RQIndexPath::indexPathForRow(-1, -1);
    for (int section = 0; section < m_cells.size() && to.row < 0; ++section) {
        const QList<HomePageCell *> &cells = m_cells.at(section);
        for (int item = 0; item < cells.size(); ++item) {
            if (cells.at(item) != m_draggedCell && cells.at(item)->geometry().contains(inContent)) {
                to = RQIndexPath::indexPathForRow(item, section);
                break;
            }
        }
    }
    if (from.row < 0 || to.row < 0 || (from.section == to.section && from.row == to.row))
        return;
    if (!couldMoveWithIndexPath(from, to))
        return;
    m_moduleManager.moveItemAtIndexPath(from, to);
    ThirdPartyManager::logEventID(QStringLiteral("M00011"), QStringLiteral("首页图标排序"),
                                  QStringLiteral("拖动首页图标，重新排序"), true);
    // The tiles are filled by position: the dragged module now shows in the tile at its new place.
    m_draggedCell = m_cells.value(to.section).value(to.row);
    reloadGrid();
}

void ModuleManagementController::endDragging()
{
    m_draggedCell = nullptr;
    layoutGrid();
}

bool ModuleManagementController::eventFilter(QObject *watched, QEvent *event)
{
    auto *cell = qobject_cast<HomePageCell *>(watched);
    if (!cell)
        return BaseViewController::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return true;
        m_pressedCell = cell;
        m_pressGlobal = mouse->globalPosition().toPoint();
        m_pressOffset = cell->mapFromGlobal(m_pressGlobal);
        m_longPress->start(g_longPressMs);
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        if (m_draggedCell) {
            dragTo(m_content->mapFromGlobal(global));
            return true;
        }
        // Only a long press starts a drag: a finger that moves first swipes, and neither drags
        // nor taps.
        if (m_pressedCell && (global - m_pressGlobal).manhattanLength() >= QApplication::startDragDistance()) {
            m_longPress->stop();
            m_pressedCell = nullptr;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_longPress->stop();
        const bool wasPressed = m_pressedCell == cell;
        m_pressedCell = nullptr;
        if (m_draggedCell) {
            endDragging();
            return true;
        }
        // In editing mode a tap on a module does nothing.
        if (wasPressed && m_draggingType == 0 && cell->information() && cell->rect().contains(mouse->position().toPoint())) {
            const ModuleInformation module = *cell->information();
            ModuleOpening::openModule(this, module, ModuleOpening::ModuleManagement);
        }
        return true;
    }
    default:
        break;
    }
    return BaseViewController::eventFilter(watched, event);
}

#include "moc_ModuleManagementController.cpp"
