#pragma once

#include "BaseTableViewCell.h"

class QLabel;

// One entry of the feature menu: its title and a round badge (a dot for a single space) on a
// clear background.
class RQSideCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQSideCell(QWidget *parent = nullptr);

    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *middleLabel() const { return m_middleLabel; }
    // Shows the badge with the text, or hides it for an empty one.
    void setBadgeText(const QString &text);

    // The badge's size and y for its text in a cell of that height; the x is kept. An invalid
    // y keeps the badge's own.
    static QRect badgeGeometry(const QString &text, const QFont &font, int cellHeight, const QRect &current);

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_leftLabel = nullptr;
    QLabel *m_middleLabel = nullptr;
};
