#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class QScrollArea;
class QrnSheetCell;
class RQSheetViewDelegate;

// The list of the action sheet: one row per text, every row cellHeight tall. A tapped row is
// reported to the delegate with its index and its text.
class QrnSheetView : public QWidget
{
    Q_OBJECT
public:
    explicit QrnSheetView(QWidget *parent = nullptr);

    RQSheetViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(RQSheetViewDelegate *delegate) { m_delegate = delegate; }
    QStringList dataSource() const { return m_dataSource; }
    void setDataSource(const QStringList &titles);
    double cellHeight() const { return m_cellHeight; }
    void setCellHeight(double height);
    // Given to rows made after the call, as a row keeps the colour it was made with.
    void setCellTextColor(const QColor &color) { m_cellTextColor = color; }
    void setCellTextFont(const QFont &font);
    // 1 left, 2 right, anything else centred.
    quint64 cellTextStyle() const { return m_cellTextStyle; }
    void setCellTextStyle(quint64 style);
    bool showTableDivLine() const { return m_showTableDivLine; }
    void setShowTableDivLine(bool show);
    bool scrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);

    // The sheet's own hairline along its top, between the title head and the first row.
    double divLineHeight() const { return m_divLineHeight; }
    QWidget *divLine() const { return m_divLine; }

    QScrollArea *tableView() const { return m_tableView; }
    QList<QrnSheetCell *> cells() const { return m_cells; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void reloadData();
    void layoutRows();
    void didSelectRow(int row);

    RQSheetViewDelegate *m_delegate = nullptr;
    QStringList m_dataSource;
    double m_cellHeight = 44;
    std::optional<QColor> m_cellTextColor;
    std::optional<QFont> m_cellTextFont;
    quint64 m_cellTextStyle = 0;
    bool m_showTableDivLine = false;
    bool m_scrollEnabled = true;
    double m_divLineHeight = 0.5;
    QScrollArea *m_tableView;
    QWidget *m_rows;
    QWidget *m_divLine;
    QList<QrnSheetCell *> m_cells;
};
