#pragma once

#include "BaseTableViewCell.h"

class BaseImageView;
class DispersionAlignLabel;
class RQTextField;

// A typed row of the copy-to task filter: a spread caption and a text field; its arrow is there
// for rows that would open a choice.
class RQTaskFilterCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQTaskFilterCell(QWidget *parent = nullptr);

    DispersionAlignLabel *headLabel() const { return m_headLabel; }
    RQTextField *contentField() const { return m_contentField; }
    BaseImageView *arrowView() const { return m_arrowView; }

protected:
    void layoutSubviews() override;

private:
    DispersionAlignLabel *m_headLabel = nullptr;
    RQTextField *m_contentField = nullptr;
    BaseImageView *m_arrowView = nullptr;
};
