#pragma once

#include <QAbstractButton>
#include <functional>

class QLabel;

// One item of the popup grid menu: a large icon with a short white title under it.
class YbPopMenuItemButton : public QAbstractButton
{
    Q_OBJECT
public:
    using Block = std::function<void()>;

    YbPopMenuItemButton(const QString &title, const QString &icon, const Block &selectedBlock,
                        QWidget *parent = nullptr);
    static YbPopMenuItemButton *initWithTitle(const QString &title, const QString &icon, const Block &selectedBlock);

    // The icon's side, one sixth of the screen width.
    static double iconSide();
    // The item's width, the screen width / 3.5.
    static double itemWidth();

    // Applies the frame; the icon and title keep their places inside it.
    void setFrame(const QRectF &frame);

    QLabel *iconView() const { return m_iconView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    Block selectedBlock() const { return m_selectedBlock; }
    void setSelectedBlock(const Block &block) { m_selectedBlock = block; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_iconView;
    QLabel *m_titleLabel;
    Block m_selectedBlock;
};
