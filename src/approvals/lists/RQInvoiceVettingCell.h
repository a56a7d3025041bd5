#pragma once

#include "BaseTableViewCell.h"
#include "InvoiceEntity.h"

#include <QPointer>

class QLabel;
class RQBaseButton;
class RQInvoiceVettingCellDelegate;

// A row of the approval lists: the applicant with the bill type tag, the amount, the remark,
// the date, delegation labels, the attachment mark and, on the to-do page, the selection mark.
class RQInvoiceVettingCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQInvoiceVettingCell(QWidget *parent = nullptr);

    // [tag text, tag colour "RRGGBB"] of a bill type code; empty texts for a type without a tag.
    static QStringList billTypeTag(const QString &billType);

    // Fills the row; the entry keeps its detail lines reduced to the one the row shows.
    void setDataSource(InvoiceEntity *entry);
    // The page's kind: the to-do page dates by creation, the done page by completion.
    void setInvoiceType(qint64 type);
    // The height the filled row needs.
    double cellHeight() const { return m_height; }
    void setDelegate(RQInvoiceVettingCellDelegate *delegate) { m_delegate = delegate; }
    InvoiceEntity *dataSource() const { return m_dataSource; }

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *billTypeLabel() const { return m_billTypeLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *noteLabel() const { return m_noteLabel; }
    QLabel *billNoLabel() const { return m_billNoLabel; }
    QLabel *layoutLabel() const { return m_layoutLabel; }
    QWidget *rightImageView() const { return m_rightImageView; }
    RQBaseButton *selectedButton() const { return m_selectedButton; }

protected:
    void layoutSubviews() override;

private:
    InvoiceEntity *m_dataSource = nullptr;
    RQInvoiceVettingCellDelegate *m_delegate = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_billTypeLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
    QLabel *m_noteLabel = nullptr;
    QLabel *m_billNoLabel = nullptr;
    QLabel *m_layoutLabel = nullptr;
    QLabel *m_rightImageView = nullptr;
    QWidget *m_detailBgView = nullptr;
    QPointer<QWidget> m_detailView;
    RQBaseButton *m_selectedButton = nullptr;
    RQBaseButton *m_showAllButton = nullptr;
    double m_height = 110;
    int m_noteHeight = 20;
};
