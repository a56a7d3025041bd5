#pragma once

#include "BaseTableViewCell.h"

class BaseImageView;
class QLabel;

// The check-mark row of the option, subject and data choosers: a title, an optional detail line,
// the check state and, for a tree node, a disclosure mark.
class RQTableView;

class RQSubjectChoiceCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 44;
    // A reused or new row of a choice list: the name, no detail, the check shown as chosen.
    static RQSubjectChoiceCell *checkRow(RQTableView *table, const QString &name, bool chosen);

    explicit RQSubjectChoiceCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    QLabel *detailLabel() const { return m_detailLabel; }
    BaseImageView *tailImageView() const { return m_tailImageView; }
    void setIsSelect(bool selected);
    bool isSelect() const { return m_isSelect; }
    void setShowsCheck(bool shows);
    void setHasChildren(bool hasChildren);
    bool hasChildren() const { return m_hasChildren; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    QLabel *m_disclosure = nullptr;
    BaseImageView *m_tailImageView = nullptr;
    bool m_isSelect = false;
    bool m_hasChildren = false;
};
