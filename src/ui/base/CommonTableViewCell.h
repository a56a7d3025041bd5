#pragma once

#include "BaseTableViewCell.h"
#include "SeparatorLineView.h"

#include <QPointer>

// A list row with a separator of its own along its bottom edge and a fixed arrangement of the
// title, the detail and an input placed as accessory. Widths come from the main screen, not from
// the row, as every list fills the screen's width.
class CommonTableViewCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    enum LineStyle : qint64 { LineStyleNone = 1, LineStyleInset = 2, LineStyleMargins = 3 };
    enum TextLabelStyle : qint64 { TextLabelStyleTop = 0, TextLabelStyleBand = 2, TextLabelStyleCentred = 3, TextLabelStyleWide = 4 };

    explicit CommonTableViewCell(QWidget *parent = nullptr);
    CommonTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    SeparatorLineView *line() const { return m_line; }

    // 1 no line, 2 inset 15 on both sides, 3 from leftMagin to rightMagin; any other value
    // none. Lays the row out at once.
    qint64 lineStyle() const { return m_lineStyle; }
    void setLineStyle(qint64 style);
    // 2 title centred in a 50-point band, 3 centred in the row, 4 as wide as the screen less
    // 20; any other value keeps the title's top edge. Applies at the next layout.
    qint64 textLabelStyle() const { return m_textLabelStyle; }
    void setTextLabelStyle(qint64 style) { m_textLabelStyle = style; }
    double leftMagin() const { return m_leftMagin; }
    void setLeftMagin(double margin) { m_leftMagin = margin; }
    double rightMagin() const { return m_rightMagin; }
    void setRightMagin(double margin) { m_rightMagin = margin; }

protected:
    void layoutSubviews() override;

private:
    void makeLine();

    QPointer<SeparatorLineView> m_line;
    qint64 m_lineStyle = 0;
    qint64 m_textLabelStyle = 0;
    double m_rightMagin = 0;
    double m_leftMagin = 0;
};
