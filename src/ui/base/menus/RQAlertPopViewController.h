#pragma once

#include "RQAlertPopViewData.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QPushButton;
class RQAlertPopMainView;

// The arrow popup action menu: a transparent overlay over the key window with a small balloon
// of rows whose tail points at a spot. A tapped row reports its index and tag once and closes
// the overlay; a tap anywhere else closes it without a report.
class RQAlertPopViewController : public QWidget
{
    Q_OBJECT
public:
    using ResponseBlock = std::function<void(RQAlertPopViewController *view, qint64 index, quint64 tag)>;
    enum Flag : quint64 { FlagCopyTo = 1, FlagAddSigner = 2, FlagWithdraw = 4 };

    static constexpr int kTag = 12345;
    static constexpr int kFadeMs = 300;

    explicit RQAlertPopViewController(QWidget *parent = nullptr);

    // A new overlay, not yet on screen.
    static RQAlertPopViewController *popView();
    // An overlay with the fixed entries "抄送" (1), "加签" (2) and "撤回" (4) that the flags
    // choose, shown above the bottom bar's right end. Null when the flags choose none.
    static RQAlertPopViewController *showPopViewWithTag(quint64 flags, const ResponseBlock &block);

    void addTitle(const QString &title, const QImage &image);
    void addTitle(const QString &title, const QImage &image, quint64 tag);
    // Shows the balloon with its tail's tip on the overlay's centre / on the point. An overlay
    // without entries or one already shown is not shown again.
    void show();
    void showAtPoint(const QPointF &point);
    void _layoutAllSubviews();
    void pressSingleViewButton(QPushButton *button);
    // Removes the overlay at once; it is freed with the next turn of the event loop.
    void handleTapGesture();

    // The view tag, kept where the screen sweeps look for overlays.
    qint64 tag() const { return property("tag").toLongLong(); }
    void setTag(qint64 tag) { setProperty("tag", tag); }
    QList<RQAlertPopViewData> &dataArray() { return m_dataArray; }
    void setDataArray(const QList<RQAlertPopViewData> &entries) { m_dataArray = entries; }
    ResponseBlock responseBlock() const { return m_responseBlock; }
    void setResponseBlock(const ResponseBlock &block) { m_responseBlock = block; }
    RQAlertPopMainView *mainView() const;
    bool isRemoved() const { return m_removed; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QList<RQAlertPopViewData> m_dataArray;
    ResponseBlock m_responseBlock;
    QPointer<RQAlertPopMainView> m_mainView;
    bool m_shown = false;
    bool m_removed = false;
    bool m_answered = false;
    bool m_pressed = false;
};
