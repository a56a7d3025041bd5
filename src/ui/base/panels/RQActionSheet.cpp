#include "RQActionSheet.h"

#include "BaseTableViewCell.h"
#include "RQActionSheetDelegate.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "RQScreen.h"
#include "RQTableView.h"

#include <QLabel>

namespace {
const QString kCellIdentifier = QStringLiteral("RQActionCell");
constexpr int kHeaderHeight = 40;

} // namespace

RQActionSheet::RQActionSheet(const QRect &frame, QWidget *parent) : PresentView(frame, parent)
{
    setObjectName(QStringLiteral("RQActionSheet"));
    m_tableView = new RQTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setGeometry(0, 0, frame.width(), frame.height());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setScrollEnabled(false);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

double RQActionSheet::sheetHeight(const QString &title, qsizetype itemCount)
{
    double h = kRowHeight * double(itemCount + (title.isNull() ? 0 : 1));
    const double half = RQScreen::mainScreenBounds().height() / 2;
    return std::min(h, half);
}

RQActionSheet::RQActionSheet(const QString &title, const QStringList &items, QWidget *parent)
    : RQActionSheet(QRectF(0, 0, RQScreen::mainScreenBounds().width(), sheetHeight(title, items.size())).toRect(),
                    parent)
{
    if (sheetHeight(title, items.size()) >= RQScreen::mainScreenBounds().height() / 2) {
        m_tableView->setScrollEnabled(true);
    }
    setTitle(title);
    setDataShource(items);
}

void RQActionSheet::setTitle(const QString &title)
{
    if (title.isEmpty())
        return;
    if (!m_tableView->tableHeaderView()) {
        const int width = qRound(RQScreen::mainScreenBounds().width());
        auto *header = new QWidget();
        header->setObjectName(QStringLiteral("headerView"));
        header->resize(width, kHeaderHeight);
        header->setAutoFillBackground(true);
        QPalette palette = header->palette();
        palette.setColor(QPalette::Window, QColor(244, 245, 246));
        header->setPalette(palette);
        m_titleLabel = new QLabel(header);
        m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
        m_titleLabel->setGeometry(15, 0, width - 15, kHeaderHeight);
        m_tableView->setTableHeaderView(header);
    }
    if (m_titleLabel)
        m_titleLabel->setText(title);
}

void RQActionSheet::setDataShource(const QStringList &rows)
{
    m_dataShource = rows;
    m_tableView->reloadData();
}

void RQActionSheet::setSelectIndex(qint64 index)
{
    m_selectIndex = index;
    m_tableView->reloadData();
}

QString RQActionSheet::content() const
{
    if (m_selectIndex >= 0 && m_selectIndex < m_dataShource.size())
        return m_dataShource.at(m_selectIndex);
    return QString();
}

int RQActionSheet::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataShource.size());
}

BaseTableViewCell *RQActionSheet::tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath)
{
    BaseTableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new BaseTableViewCell(kCellIdentifier);
        cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
        cell->textLabel()->setFont(RQFont::systemFontOfSize(17));
    }
    const bool marked = indexPath.row == m_selectIndex;
    cell->textLabel()->setText(m_dataShource.value(indexPath.row));
    RQLabelExtension::setTextColor(cell->textLabel(), marked ? RQColor::blueFillColor() : RQColor::blackColor());
    cell->setCheckmarkShown(marked);
    return cell;
}

double RQActionSheet::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return kRowHeight;
}

void RQActionSheet::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    // One choice per showing: taps while the sheet slides out are not reported again.
    if (!isShown() || indexPath.row < 0 || indexPath.row >= m_dataShource.size())
        return;
    const QString title = m_dataShource.at(indexPath.row);
    disMiss();
    if (m_delegate)
        m_delegate->actionSheetDidClickIndex(this, indexPath.row, title);
}

void RQActionSheet::resizeEvent(QResizeEvent *event)
{
    PresentView::resizeEvent(event);
    if (m_tableView)
        m_tableView->setGeometry(rect());
}

#include "moc_RQActionSheet.cpp"
