#include "RQOptionPanelRows.h"

#include "BaseTableViewCell.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQTableView.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int kOptionPanelHead = 50;
constexpr int kOptionPanelFoot = 50;
constexpr int kOptionPanelGap = 15;
const QString kOptionRowIdentifier = QStringLiteral("StatusSubCellId");
} // namespace

RQOptionPanelRows::RQOptionPanelRows(double rowHeight, QWidget *parent) : QWidget(parent), m_rowHeight(rowHeight)
{
    m_titleLabel = new QLabel(this);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(RQFont::boldSystemFontOfSize(16));
    m_canceButton = new RQBaseButton(this);
    m_canceButton->setObjectName(QStringLiteral("optionPanelCancel"));
    m_canceButton->setTitle(QStringLiteral("取消"));
    m_canceButton->setTitleFont(RQFont::systemFontOfSize(15));
    m_canceButton->setTitleColor(RQColor::importantBlackColor());
    m_confirmButton = new RQBaseButton(this);
    m_confirmButton->setObjectName(QStringLiteral("optionPanelConfirm"));
    m_confirmButton->setTitle(QStringLiteral("确定"));
    m_confirmButton->setTitleFont(RQFont::systemFontOfSize(15));
    m_confirmButton->setTitleColor(Qt::white);
    m_confirmButton->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(RQColor::blueFillColor().name()));
    m_canceButton->setStyleSheet(QStringLiteral("background: white; border-radius: 4px;"));
    m_tableView = new RQTableView(this);
    m_tableView->setObjectName(QStringLiteral("optionPanelRowsArea"));
    m_tableView->setBackgroundColor(Qt::white);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void RQOptionPanelRows::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), parentWidget() ? parentWidget()->palette().color(QPalette::Window) : QColor(Qt::white));
}

QScrollArea *RQOptionPanelRows::rowsArea() const
{
    return m_tableView;
}

QList<BaseTableViewCell *> RQOptionPanelRows::rows() const
{
    QList<BaseTableViewCell *> shown;
    for (int row = 0; row < m_tableView->numberOfRowsInSection(0); ++row)
        shown.append(m_tableView->cellForRowAtIndexPath({0, row}));
    return shown;
}

void RQOptionPanelRows::setRows(const QStringList &names, const QList<bool> &checked)
{
    m_names = names;
    m_checked = checked;
    m_tableView->reloadData();
}

int RQOptionPanelRows::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_names.size());
}

BaseTableViewCell *RQOptionPanelRows::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    BaseTableViewCell *cell = table->dequeueReusableCellWithIdentifier(kOptionRowIdentifier);
    if (!cell) {
        cell = new BaseTableViewCell(kOptionRowIdentifier);
        cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
        cell->textLabel()->setFont(RQFont::UIFontOfSize(15));
    }
    const bool on = m_checked.value(indexPath.row);
    cell->setObjectName(QStringLiteral("optionRow%1").arg(indexPath.row));
    cell->textLabel()->setText(m_names.value(indexPath.row));
    QPalette text = cell->textLabel()->palette();
    text.setColor(QPalette::WindowText, on ? RQColor::blueFillColor() : QColor(Qt::black));
    cell->textLabel()->setPalette(text);
    cell->setCheckmarkShown(on);
    cell->setProperty("checked", on);
    return cell;
}

double RQOptionPanelRows::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return m_rowHeight;
}

void RQOptionPanelRows::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    emit rowTapped(indexPath.row);
}

void RQOptionPanelRows::resizeEvent(QResizeEvent *)
{
    const int w = width();
    m_titleLabel->setGeometry(0, 0, w, kOptionPanelHead);
    const int footTop = height() - kOptionPanelFoot;
    m_tableView->setGeometry(0, kOptionPanelHead, w, qMax(0, footTop - kOptionPanelHead));
    const int buttonWidth = (w - 3 * kOptionPanelGap) / 2;
    m_canceButton->setGeometry(kOptionPanelGap, footTop + 5, buttonWidth, kOptionPanelFoot - 10);
    m_confirmButton->setGeometry(2 * kOptionPanelGap + buttonWidth, footTop + 5, buttonWidth, kOptionPanelFoot - 10);
}

#include "moc_RQOptionPanelRows.cpp"
