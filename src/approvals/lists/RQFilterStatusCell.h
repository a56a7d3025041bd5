#pragma once

#include "BaseTableViewCell.h"

class BaseImageView;
class DispersionAlignLabel;
class QLabel;

// A filter row with a spread caption, the chosen value (or a prompt in grey) and an arrow: a
// choice made on another screen.
class RQFilterStatusCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQFilterStatusCell(QWidget *parent = nullptr);

    DispersionAlignLabel *headLabel() const { return m_headLabel; }
    QLabel *contentLabel() const { return m_contentLabel; }
    BaseImageView *arrowView() const { return m_arrowView; }

    // A non-empty text in black; otherwise the prompt of the cell type in the middling grey:
    // "请选择单据名称" for type 1, "请选择单据状态" for any other.
    void updateContentLabelWithText(const QString &text, qint64 cellType);

protected:
    void layoutSubviews() override;

private:
    DispersionAlignLabel *m_headLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
    BaseImageView *m_arrowView = nullptr;
};
