#pragma once

#include "BaseViewController.h"
#include "RQQryBillTypeList.h"
#include "RQWarningView.h"

#include <QList>
#include <QPointer>

class QScrollArea;
class RQBillTypeCollectionCell;

// "填单": the bill types the user may start, grouped under their headers, three to a row. A tap
// opens a new template bill of that type.
class RQBillTypeController : public BaseViewController
{
    Q_OBJECT
public:
    static constexpr double kItemHeight = 95;
    static constexpr double kHeaderHeight = 40;
    static constexpr double kSectionInset = 6;
    static constexpr double kNavigationHeight = 64;

    explicit RQBillTypeController(quint32 billClassifyType, QWidget *parent = nullptr);

    quint32 billClassifyType() const { return m_billClassifyType; }
    const QList<RQQryBillTypeList> &dataSource() const { return m_dataSource; }
    QScrollArea *collectionView() const { return m_collectionView; }
    RQWarningView *warningView() const { return m_warningView; }
    QList<RQBillTypeCollectionCell *> cells() const { return m_cells; }

    static double itemWidthForScreenWidth(double screenWidth);
    // Item rows × 95 + 40 per group, capped at the screen less 64, less half a point; 0 without groups.
    static double gridHeight(const QList<int> &groupSizes, double screenWidth, double screenHeight);

    void didSelectItem(const RQQryBillType &type);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadTypes();
    void setWarningState(qint64 state);
    void reloadGrid();

    quint32 m_billClassifyType = 1;
    QList<RQQryBillTypeList> m_dataSource;
    QScrollArea *m_collectionView = nullptr;
    QPointer<RQWarningView> m_warningView;
    QList<RQBillTypeCollectionCell *> m_cells;
};
