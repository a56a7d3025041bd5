#pragma once

#include <QPointer>
#include <QWidget>

// A bottom sheet that shows a content view of the caller's instead of buttons, 50 points above
// the bottom edge of the window it is shown in. The content reports a choice with hide(index),
// which tells the owner once and closes the sheet.
class RQUIActionSheet : public QWidget
{
    Q_OBJECT
public:
    explicit RQUIActionSheet(QWidget *contentView, QWidget *parent = nullptr);

    QWidget *SheetBg() const { return m_sheetBg; }

    // Over the view (the key window when null); refused while shown.
    void showInView(QWidget *view);
    using QWidget::hide;
    // Reports the index, then closes; later calls do nothing.
    void hide(int buttonIndex);
    void layoutSubviews();

signals:
    void clickedButtonAtIndex(qint64 buttonIndex);

private:
    QPointer<QWidget> m_sheetBg;
    bool m_shown = false;
    bool m_closed = false;
};
