#include "RQAddSearchTableView.h"

#include "BaseViewController.h"
#include "RQColor.h"
#include "RQLocationCell.h"
#include "RQTableView.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QScrollBar>

RQAddSearchTableView::RQAddSearchTableView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("addSearchTableView"));
    m_tableView = new RQTableView(this);
    m_tableView->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    m_tableView->setObjectName(QStringLiteral("addSearchList"));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->hide();
    m_descLabel = new QLabel(QStringLiteral("无结果"), m_tableView);
    m_descLabel->setObjectName(QStringLiteral("addSearchNoResult"));
    m_descLabel->setAlignment(Qt::AlignCenter);
    QPalette palette = m_descLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_descLabel->setPalette(palette);
    m_descLabel->hide();
    // The list's own gestures are the application's event filters; a later one sees the finger
    // first, and only watches it here.
    qApp->installEventFilter(this);
}

void RQAddSearchTableView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tableView->setGeometry(rect());
    m_descLabel->setGeometry(width() / 2 - 50, width() / 2 - 50, 100, 30);
}

bool RQAddSearchTableView::eventFilter(QObject *watched, QEvent *event)
{
    // A drag starts once a held finger has moved; a wheel turn scrolls the list as a drag does.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::Wheel)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_tableView->isVisible() || (widget != m_tableView && !m_tableView->isAncestorOf(widget)))
        return false;
    switch (type) {
    case QEvent::MouseButtonPress:
        m_pressAt = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        m_dragging = false;
        break;
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        if ((move->buttons() & Qt::LeftButton) && !m_dragging
            && (move->globalPosition().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            emit searchTableViewBeginDragging();
        }
        break;
    }
    case QEvent::Wheel:
        emit searchTableViewBeginDragging();
        break;
    default:
        break;
    }
    return false;
}

int RQAddSearchTableView::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return dataSource ? int(dataSource->size()) : 0;
}

BaseTableViewCell *RQAddSearchTableView::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (!dataSource || indexPath.row < 0 || indexPath.row >= dataSource->size())
        return nullptr;
    auto *cell = static_cast<RQLocationCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQLocationCell>()));
    if (!cell)
        cell = new RQLocationCell();
    cell->setPoi(dataSource->at(indexPath.row));
    return cell;
}

double RQAddSearchTableView::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

void RQAddSearchTableView::tableViewDidSelectRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (!dataSource || indexPath.row < 0 || indexPath.row >= dataSource->size())
        return;
    BaseViewController::resignViewFirstResponder();
    selectPoi = dataSource->at(indexPath.row);
    for (BaseTableViewCell *visible : table->visibleCells()) {
        if (auto *row = qobject_cast<RQLocationCell *>(visible))
            row->rightMarkView()->hide();
    }
    if (auto *row = qobject_cast<RQLocationCell *>(table->cellForRowAtIndexPath(indexPath)))
        row->rightMarkView()->show();
    emit searchTableViewDidSelectPoi(*selectPoi);
}

#include "moc_RQAddSearchTableView.cpp"
