#include "CustomActionSheet.h"

#include "CustomActionSheetCell.h"
#include "CustomActionSheetDelegate.h"
#include "QrnOverlay.h"
#include "RQScreen.h"
#include "RQTableView.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
const QString kCellIdentifier = QStringLiteral("Cell");
}

CustomActionSheet *CustomActionSheet::initWithlist(const QList<CustomActionSheetModel> &list, double height)
{
    return new CustomActionSheet(list, height);
}

CustomActionSheet::CustomActionSheet(const QList<CustomActionSheetModel> &list, double)
    : QWidget(nullptr)
    , m_listData(list)
{
    setObjectName(QStringLiteral("CustomActionSheet"));
    const QRectF bounds = RQScreen::mainScreenBounds();
    const int W = qRound(bounds.width()), H = qRound(bounds.height());
    setGeometry(0, 0, W, H);
    // Closing fades the whole sheet, rows and backdrop alike.
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(1);
    setGraphicsEffect(m_opacity);

    m_tableview = new RQTableView(this, RQTableView::Plain);
    m_tableview->setObjectName(QStringLiteral("tableview"));
    m_tableview->setGeometry(0, H, W, qRound(kRowHeight * m_listData.size()));
    m_tableview->setDataSource(this);
    m_tableview->setDelegate(this);
    m_tableview->setScrollEnabled(false);
    // The list draws its rows apart from the sheet's own painting: it fades with an effect of its own.
    m_rowsOpacity = new QGraphicsOpacityEffect(m_tableview);
    m_rowsOpacity->setOpacity(1);
    m_tableview->setGraphicsEffect(m_rowsOpacity);
    m_tableview->reloadData();
    m_tableview->show();
    animeData();
}

void CustomActionSheet::animeData()
{
    const QRectF bounds = RQScreen::mainScreenBounds();
    const int H = qRound(bounds.height());
    const QRect from = m_tableview->geometry();
    const QRect to(from.x(), H - from.height(), from.width(), from.height());
    QPointer<CustomActionSheet> self(this);
    QrnOverlay::animate(this, kAnimationMs, [self, from, to](double t) {
        if (!self || self->m_closing)
            return;
        self->m_alpha = kBackdropAlpha * t;
        self->m_tableview->setGeometry(QrnOverlay::lerp(from, to, t));
        self->update();
    });
}

double CustomActionSheet::opacity() const
{
    return m_opacity->opacity();
}

void CustomActionSheet::showInView(QWidget *)
{
    if (m_shown || m_closing)
        return;
    m_shown = true;
    QrnOverlay::attachToKeyWindow(this);
}

void CustomActionSheet::tappedCancel()
{
    if (m_closing)
        return;
    m_closing = true;
    const QRectF bounds = RQScreen::mainScreenBounds();
    const QRect from = m_tableview->geometry();
    const QRect to(0, qRound(bounds.height()), qRound(bounds.width()), 0);
    const double opacityFrom = m_opacity->opacity();
    QPointer<CustomActionSheet> self(this);
    QrnOverlay::animate(
        this, kAnimationMs,
        [self, from, to, opacityFrom](double t) {
            if (!self)
                return;
            self->m_tableview->setGeometry(QrnOverlay::lerp(from, to, t));
            self->m_opacity->setOpacity(opacityFrom * (1 - t));
            self->m_rowsOpacity->setOpacity(opacityFrom * (1 - t));
        },
        [self] {
            if (!self)
                return;
            self->hide();
            self->setParent(nullptr);
            self->deleteLater();
        });
}

int CustomActionSheet::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_listData.size());
}

BaseTableViewCell *CustomActionSheet::tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath)
{
    auto *cell = qobject_cast<CustomActionSheetCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new CustomActionSheetCell(kCellIdentifier);
    cell->setObjectName(QStringLiteral("CustomActionSheetCell_%1").arg(indexPath.row));
    cell->setData(m_listData.value(indexPath.row));
    // The heading keeps its look when selected.
    cell->setTag(indexPath.row == 0 ? CustomActionSheetCell::kTitleRowTag : 0);
    cell->setSelected(false);
    return cell;
}

double CustomActionSheet::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return kRowHeight;
}

void CustomActionSheet::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    // The heading is no choice, and a closing sheet has already answered.
    if (indexPath.row == 0 || m_closing)
        return;
    tappedCancel();
    if (m_delegate)
        m_delegate->didSelectActionSheetIndex(indexPath.row);
}

void CustomActionSheet::paintEvent(QPaintEvent *)
{
    QColor backdrop(160, 160, 160);
    backdrop.setAlphaF(m_alpha);
    QPainter(this).fillRect(rect(), backdrop);
}

void CustomActionSheet::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void CustomActionSheet::mouseReleaseEvent(QMouseEvent *event)
{
    // Only taps on the backdrop itself reach here; rows take their own.
    event->accept();
    if (m_pressed)
        tappedCancel();
    m_pressed = false;
}

#include "moc_CustomActionSheet.cpp"
