#pragma once

#include "RQTitleArrowCell.h"

class QLabel;
class RQTableView;

// A row of the personal centre and its more page: a title, the new mark and the unread count.
class RQMyCenterCell : public RQTitleArrowCell
{
    Q_OBJECT
public:
    explicit RQMyCenterCell(QWidget *parent = nullptr);
    // A row of `table` showing only `title`: reused or made, its new mark and count cleared.
    static RQMyCenterCell *titledCell(RQTableView *table, const QString &title);

    QLabel *myNewImageView() const { return m_myNewImageView; }
    QLabel *numLabel() const { return m_numLabel; }
    // The width the count label is given (15 for one digit, 17 for two, 24 for "99+").
    int numLabelWidth() const { return m_numLabelWidth; }

    void setNewImageHidden(bool hidden);
    void reloadMsgNumLabelValue(qint64 count);

protected:
    void layoutSubviews() override;

private:
    QLabel *m_myNewImageView = nullptr;
    QLabel *m_numLabel = nullptr;
    int m_numLabelWidth = 15;
};
