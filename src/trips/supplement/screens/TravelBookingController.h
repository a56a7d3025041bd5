#pragma once

#include "BaseViewController.h"

#include <QList>
#include <QPointer>

class TravelBookingCell;

// "商旅预订": the five booking kinds as a grid of tiles, two a row; a tile checks the user's
// booking permission of its kind and opens that booking form.
class TravelBookingController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("TravelBookingController");

    explicit TravelBookingController(QWidget *parent = nullptr);

    // Set before the view loads: the tiles start invisible and fly in.
    void setAnimatedShow(bool animated) { m_animatedShow = animated; }
    bool animatedShow() const { return m_animatedShow; }
    QList<TravelBookingCell *> cells() const;
    // Opens the booking form of a kind as a tap on its tile does.
    void openKind(qint64 kind);
    void doCellAnimation();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCells();

    bool m_animatedShow = false;
    QList<QPointer<TravelBookingCell>> m_cells;
};
