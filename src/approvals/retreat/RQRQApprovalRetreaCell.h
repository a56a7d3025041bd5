/*
 * Declares the row that owns the comment editor and lends it to the screen, which reads and writes
 * the text directly.
 */
#pragma once

#include "BaseTableViewCell.h"

class PlaceholderTextView;

// The comment row of the return screen.
class RQRQApprovalRetreaCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQRQApprovalRetreaCell(QWidget *parent = nullptr);

    PlaceholderTextView *retreaTextView() const { return m_retreaTextView; }

protected:
    void layoutSubviews() override;

private:
    PlaceholderTextView *m_retreaTextView = nullptr;
};
