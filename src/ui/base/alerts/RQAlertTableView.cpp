#include "RQAlertTableView.h"

#include "RQAlertTableCell.h"
#include "RQAlertButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQTableView.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>

namespace {
constexpr double kCornerRadius = 4;
constexpr int kWidth = 280;
} // namespace

RQAlertTableView::RQAlertTableView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RQAlertTableView"));
    m_tableView = new RQTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(RQFont::UIFontSizeBig1());
    QPalette titlePalette = m_titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, RQColor::importantBlackColor());
    m_titleLabel->setPalette(titlePalette);
    m_titleLabel->hide();
    m_cancleBtn = RQAlertButton::buttonWithTitle(QStringLiteral("取消"), RQColor::ordinaryMiddlingColor(), this);
    m_cancleBtn->setObjectName(QStringLiteral("cancleBtn"));
    m_confirmBtn = RQAlertButton::buttonWithTitle(QStringLiteral("确定"), RQColor::navigationBarColor(), this);
    m_confirmBtn->setObjectName(QStringLiteral("confirmBtn"));
    resize(kWidth, kButtonHeight);
    awakeFromNib();
}

void RQAlertTableView::awakeFromNib()
{
    // Rounded white card; the list draws no separators of its own.
    setAttribute(Qt::WA_StyledBackground, false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setBackgroundColor(RQColor::whiteColor());
}

void RQAlertTableView::setDataSource(const QStringList &dataSource)
{
    m_dataSource = dataSource;
    if (!dataSource.isEmpty())
        m_selectIndex = 0;
    // Also for an empty list, so no row of the old list stays to be tapped.
    m_tableView->reloadData();
    sizeToRows();
}

QString RQAlertTableView::title() const
{
    return m_titleLabel->text();
}

void RQAlertTableView::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
    m_titleLabel->setVisible(!title.isEmpty());
    sizeToRows();
}

void RQAlertTableView::sizeToRows()
{
    const int rows = int(std::min<qsizetype>(m_dataSource.size(), kVisibleRows));
    const int head = m_titleLabel->isHidden() ? 0 : kTitleHeight;
    resize(width(), head + int(rows * kRowHeight) + 1 + kButtonHeight);
}

int RQAlertTableView::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.size());
}

BaseTableViewCell *RQAlertTableView::tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath)
{
    auto *cell = qobject_cast<RQAlertTableCell *>(
        tableView->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQAlertTableCell>()));
    if (!cell) {
        cell = BaseTableViewCell::xibView<RQAlertTableCell>();
        cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
    }
    cell->headLabel()->setText(m_dataSource.value(indexPath.row));
    cell->markImageView()->setHidden(indexPath.row != m_selectIndex);
    return cell;
}

double RQAlertTableView::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return kRowHeight;
}

void RQAlertTableView::tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return;
    m_selectIndex = indexPath.row;
    for (BaseTableViewCell *visible : tableView->visibleCells()) {
        if (auto *cell = qobject_cast<RQAlertTableCell *>(visible))
            cell->markImageView()->hide();
    }
    if (auto *cell = qobject_cast<RQAlertTableCell *>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->markImageView()->show();
}

void RQAlertTableView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int head = m_titleLabel->isHidden() ? 0 : kTitleHeight;
    m_titleLabel->setGeometry(15, 0, std::max(0, w - 30), head);
    const int listHeight = std::max(0, height() - head - kButtonHeight - 1);
    m_tableView->setGeometry(0, head, w, listHeight);
    const int half = w / 2;
    m_cancleBtn->setGeometry(0, height() - kButtonHeight, half, kButtonHeight);
    m_confirmBtn->setGeometry(half + 1, height() - kButtonHeight, w - half - 1, kButtonHeight);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void RQAlertTableView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), RQColor::whiteColor());
    // Hairlines under the title, above the buttons and between them.
    if (!m_titleLabel->isHidden())
        painter.fillRect(QRect(0, kTitleHeight - 1, width(), 1), RQColor::separatorColor());
    const int top = height() - kButtonHeight - 1;
    painter.fillRect(QRect(0, top, width(), 1), RQColor::separatorColor());
    painter.fillRect(QRect(width() / 2, top, 1, kButtonHeight + 1), RQColor::separatorColor());
}

#include "moc_RQAlertTableView.cpp"
