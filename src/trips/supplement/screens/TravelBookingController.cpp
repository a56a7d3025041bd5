#include "TravelBookingController.h"

#include "BusinessTravelBookingBaseViewController.h"
#include "RQScreenRegistry.h"
#include "TravelBookingCell.h"
#include "UserPermissionCheck.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

const qint64 kKinds[] = {1, 2, 4, 8, 16};

} // namespace

TravelBookingController::TravelBookingController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("travelBookingGrid"));
}

void TravelBookingController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("商旅预订"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(238, 238, 238));
    setPalette(palette);
    for (qint64 kind : kKinds) {
        auto *cell = new TravelBookingCell(this);
        cell->setType(kind);
        auto *opacity = new QGraphicsOpacityEffect(cell);
        opacity->setOpacity(m_animatedShow ? 0 : 1);
        cell->setGraphicsEffect(opacity);
        connect(cell, &TravelBookingCell::tapped, this, [this](qint64 type) { openKind(type); });
        cell->show();
        m_cells << cell;
    }
    layoutCells();
    if (m_animatedShow) {
        QPointer<TravelBookingController> self(this);
        QTimer::singleShot(200, this, [self] {
            if (self)
                self->doCellAnimation();
        });
    }
}

QList<TravelBookingCell *> TravelBookingController::cells() const
{
    QList<TravelBookingCell *> cells;
    for (const QPointer<TravelBookingCell> &cell : m_cells) {
        if (cell)
            cells << cell;
    }
    return cells;
}

void TravelBookingController::layoutCells()
{
    // Two tiles a row at 188:202, no spacing.
    const int width = this->width() > 0 ? this->width() / 2 : 375 / 2;
    const int height = width * 202 / 188;
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_cells.at(i))
            m_cells.at(i)->setGeometry((i % 2) * width, (i / 2) * height, width, height);
    }
}

void TravelBookingController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    layoutCells();
}

void TravelBookingController::doCellAnimation()
{
    auto *group = new QParallelAnimationGroup(this);
    for (TravelBookingCell *cell : cells()) {
        const QPoint place = cell->pos();
        cell->move(place + QPoint(0, 30));
        auto *move = new QPropertyAnimation(cell, "pos", group);
        move->setDuration(300);
        move->setStartValue(place + QPoint(0, 30));
        move->setEndValue(place);
        group->addAnimation(move);
        if (auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(cell->graphicsEffect())) {
            auto *fade = new QPropertyAnimation(opacity, "opacity", group);
            fade->setDuration(300);
            fade->setStartValue(opacity->opacity());
            fade->setEndValue(1.0);
            group->addAnimation(fade);
        }
    }
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void TravelBookingController::openKind(qint64 kind)
{
    QPointer<TravelBookingController> self(this);
    UserPermissionCheck::requestUserPermissionWithType(int(kind), this, false, this, [self, kind](const UserPermission &) {
        if (self)
            RQScreenRegistry::pushScreen(self->navigationController(), BusinessTravelBookingBaseViewController::screenNameWithType(kind));
    });
}

#include "moc_TravelBookingController.cpp"
