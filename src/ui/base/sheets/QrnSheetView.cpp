#include "QrnSheetView.h"

#include "QrnOverlay.h"
#include "QrnSheetCell.h"
#include "RQColor.h"
#include "RQSheetViewDelegate.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

QrnSheetView::QrnSheetView(QWidget *parent)
    : QWidget(parent)
    , m_tableView(new QScrollArea(this))
    , m_rows(new QWidget)
    , m_divLine(new QWidget(this))
{
    setObjectName(QStringLiteral("QrnSheetView"));
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setWidget(m_rows);
    m_tableView->setWidgetResizable(false);
    // The line lies over the list, so the rows keep their places under it.
    m_divLine->setObjectName(QStringLiteral("divLine"));
    m_divLine->setAutoFillBackground(true);
    QPalette palette = m_divLine->palette();
    palette.setColor(QPalette::Window, RQColor::separatorColor());
    m_divLine->setPalette(palette);
    m_divLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_divLine->raise();
}

void QrnSheetView::setDataSource(const QStringList &titles)
{
    m_dataSource = titles;
    reloadData();
}

void QrnSheetView::setCellHeight(double height)
{
    // A row never collapses to nothing, whatever height the caller passes.
    m_cellHeight = height > 0 ? height : 44;
    layoutRows();
}

void QrnSheetView::setCellTextFont(const QFont &font)
{
    m_cellTextFont = font;
    for (QrnSheetCell *cell : std::as_const(m_cells))
        cell->myLabel()->setFont(font);
}

void QrnSheetView::setCellTextStyle(quint64 style)
{
    m_cellTextStyle = style;
    const Qt::Alignment alignment = style == 1   ? Qt::AlignLeft | Qt::AlignVCenter
                                    : style == 2 ? Qt::AlignRight | Qt::AlignVCenter
                                                 : Qt::AlignCenter;
    for (QrnSheetCell *cell : std::as_const(m_cells))
        cell->myLabel()->setAlignment(alignment);
}

void QrnSheetView::setShowTableDivLine(bool show)
{
    m_showTableDivLine = show;
    // Off leaves each row's separators as they are.
    if (!show)
        return;
    for (QrnSheetCell *cell : std::as_const(m_cells))
        cell->setShowTableDivLine(true);
}

void QrnSheetView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    // Without scrolling the wheel and the bar must not move the rows either.
    m_tableView->verticalScrollBar()->setEnabled(enabled);
    m_tableView->setEnabled(true);
    if (!enabled)
        m_tableView->verticalScrollBar()->setValue(0);
}

void QrnSheetView::reloadData()
{
    qDeleteAll(m_cells);
    m_cells.clear();
    for (int row = 0; row < m_dataSource.size(); ++row) {
        auto *cell = new QrnSheetCell(m_rows);
        cell->setObjectName(QStringLiteral("QrnSheetCell_%1").arg(row));
        if (m_cellTextColor) {
            QPalette palette = cell->myLabel()->palette();
            palette.setColor(QPalette::WindowText, *m_cellTextColor);
            cell->myLabel()->setPalette(palette);
        }
        cell->myLabel()->setText(m_dataSource.at(row));
        cell->myLabel()->setFont(m_cellTextFont.value_or(QrnOverlay::sheetFont()));
        if (m_showTableDivLine)
            cell->setShowTableDivLine(true);
        connect(cell, &QrnSheetCell::tapped, this, [this, cell] { didSelectRow(m_cells.indexOf(cell)); });
        m_cells.append(cell);
        cell->show();
    }
    setCellTextStyle(m_cellTextStyle);
    layoutRows();
}

void QrnSheetView::layoutRows()
{
    const int rowHeight = qRound(m_cellHeight);
    const int width = m_tableView->viewport()->width();
    for (int row = 0; row < m_cells.size(); ++row)
        m_cells.at(row)->setGeometry(0, row * rowHeight, width, rowHeight);
    m_rows->resize(width, rowHeight * int(m_cells.size()));
}

void QrnSheetView::resizeEvent(QResizeEvent *)
{
    m_tableView->setGeometry(rect());
    // Half a point rounds up to the one pixel a widget can be.
    m_divLine->setGeometry(0, 0, width(), std::max(1, qRound(m_divLineHeight)));
    m_divLine->raise();
    layoutRows();
}

void QrnSheetView::didSelectRow(int row)
{
    if (row < 0 || row >= m_cells.size())
        return;
    const QString title = m_cells.at(row)->myLabel()->text();
    if (m_delegate)
        m_delegate->sheetViewDidSelectIndex(row, title);
}

#include "moc_QrnSheetView.cpp"
