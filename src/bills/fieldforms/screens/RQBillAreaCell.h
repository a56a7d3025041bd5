#pragma once

#include "BaseSectionHeaderView.h"
#include "BaseTableViewCell.h"
#include "RQBillSingleArea.h"

#include <QList>
#include <QPointer>

class BaseNavigationController;
class QLabel;
class RQBillAreaCellDelegate;
class RQBillTailTextFieldCell;

// One row of a bill area (a detail line, a payment line, a sharing line…) in one cell: a line
// per field, drawn by the field's display kind, then the certification state, the invoice
// toggle and the delete and add line. Typed text goes straight into the row; picks, links and
// row operations go to the delegate. Showing the same row again only refreshes the texts, so an
// editor being typed in is never rebuilt.
class RQBillAreaCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    enum ActionKind : quint32 { ActionHeadButtons = 5, ActionInvoiceToggle = 6, ActionCertification = 8 };

    explicit RQBillAreaCell(QWidget *parent = nullptr);

    void setDelegate(RQBillAreaCellDelegate *delegate) { m_delegate = delegate; }
    void setNavigationCtrl(BaseNavigationController *navigation);
    void setDataSource(const RQBillSingleAreaRef &row);
    RQBillSingleAreaRef dataSource() const { return m_row; }
    // The action lines, in order.
    const QList<quint32> &dataArray() const { return m_actions; }
    // The display kind a field line uses: a special invoice's sharing amount is read-only.
    quint32 billShowTypeWithField(qsizetype fieldIndex) const;
    // Writes every line's text again, except the editor given.
    void reloadValues(const QWidget *except = nullptr);
    // The line widget of a field (null when the field takes no line).
    BaseTableViewCell *lineOfField(qsizetype fieldIndex) const;
    BaseTableViewCell *lineOfAction(quint32 kind) const;
    // The header above the field lines with the area's name (null when the row shows no name).
    BaseSectionHeaderView *areaHeaderView() const { return m_areaHeaderView; }
    // A scanned invoice QR text, as the scan button hands it over.
    void applyScanResult(const QString &text);

protected:
    void layoutSubviews() override;

private:
    struct Line
    {
        qsizetype fieldIndex = -1;
        quint32 kind = 0;
        double height = 0;
        QPointer<BaseTableViewCell> cell;
        QPointer<QLabel> note;
    };
    QString structureKey() const;
    void rebuild();
    void fillLine(Line &line);
    void lineTapped(const Line &line);
    void typed(RQBillTailTextFieldCell *cell, qsizetype fieldIndex, const QString &text);

    RQBillAreaCellDelegate *m_delegate = nullptr;
    QPointer<BaseNavigationController> m_navigation;
    RQBillSingleAreaRef m_row;
    QList<quint32> m_actions;
    QList<Line> m_lines;
    QPointer<BaseSectionHeaderView> m_areaHeaderView;
    QString m_structure;
};
