#pragma once

#include "BaseView.h"

#include <QPointer>
#include <functional>

class QPushButton;
class RQAlertPopViewData;
class SeparatorLineView;

// One entry of the arrow popover menu: a button with the title and icon, and a separator line
// along its bottom edge that the last entry leaves out.
class RQAlertPopSingleView : public BaseView
{
    Q_OBJECT
public:
    // Told which button was pressed, so the menu can read the entry (the button's parent) and its tag.
    using Action = std::function<void(QPushButton *button)>;

    explicit RQAlertPopSingleView(QWidget *parent = nullptr);

    // 105 by 40 points: the size of every entry.
    static QSize defaultSize() { return QSize(105, 40); }

    // The action runs on a tap while the target lives. Location 1 hides the separator.
    static RQAlertPopSingleView *popSingleViewWithTitle(const QString &title, const QImage &image, quint64 location,
                                                        QObject *target, const Action &selector);
    static RQAlertPopSingleView *popSingleViewWithData(const RQAlertPopViewData &data, QObject *target,
                                                       const Action &selector);

    SeparatorLineView *lineView() const { return m_lineView; }
    QPushButton *button() const { return m_button; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    SeparatorLineView *m_lineView = nullptr;
    QPushButton *m_button = nullptr;
};
