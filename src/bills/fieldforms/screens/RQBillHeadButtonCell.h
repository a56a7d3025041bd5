#pragma once

#include "BaseTableViewCell.h"

#include <functional>
#include <QPointer>
#include <QPushButton>


// The action line of an area row: "删除" on the left, "添加" on the right. With one of them
// hidden neither takes touches, and a tap anywhere on the line reaches the owner as a row tap.
class RQBillHeadButtonCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    // 0 the left button, 1 the right one.
    using ButtonBlock = std::function<void(RQBillHeadButtonCell *cell, qint64 index)>;

    explicit RQBillHeadButtonCell(QWidget *parent = nullptr);

    void setButtonTitle(const QString &title, const QString &imageName = QString());
    void setButtonTitleColor(const QColor &color);
    void setLeftButtonHidden(bool leftHidden, bool rightHidden);
    // 80 points unless a screen asks for another width.
    void setLeftButtonWidth(int width);
    // The left button starts 25 points in unless a screen lines it up elsewhere.
    void setLeftButtonLeading(int leading);
    void setButtonBlock(ButtonBlock block) { m_block = std::move(block); }
    QPushButton *leftButton() const { return m_leftButton; }
    QPushButton *rightButton() const { return m_rightButton; }

protected:
    void layoutSubviews() override;

private:
    void updateTouches();

    QPointer<QPushButton> m_leftButton;
    QPointer<QPushButton> m_rightButton;
    ButtonBlock m_block;
    bool m_leftTouchable = false;
    int m_leftWidth = 80;
    int m_leftLeading = 25;
};
