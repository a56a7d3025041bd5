#pragma once

#include "PresentView.h"
#include "RQTrainsFilter.h"

#include <QPointer>
#include <functional>
#include <optional>

#include <QListWidget>
#include <QPushButton>

// The train filter panel: seat classes and departure stations on the left, their options on
// the right (several may be chosen; "不限" clears its group), reset, cancel and confirm. It is
// made once by the result list and kept: its choices and its test live across openings, and
// only confirm hands the test over.
class RQTrainsFilterView : public PresentView
{
    Q_OBJECT
public:
    using FilterBlock = std::function<void(RQTrainsFilterView *panel, const QList<TrainEntity> &filtered)>;

    explicit RQTrainsFilterView(const std::optional<RQTrainsFilter> &filterData, QWidget *parent = nullptr);

    const RQTrainsFilter &dataSource() const { return m_dataSource; }
    const std::optional<RQTrainsFilter::Predicate> &predicate() const { return m_predicate; }
    void setDataList(const QList<TrainEntity> &trains);
    void setDelegate(FilterBlock block) { m_delegate = std::move(block); }
    // Told on confirm with the panel alone, once its test is built: for a list that keeps its
    // own rows with predicate(), so that no copy of the passing trains is made.
    using ConfirmBlock = std::function<void(RQTrainsFilterView *panel)>;
    void setConfirmDelegate(ConfirmBlock block) { m_confirmDelegate = std::move(block); }

    QListWidget *leftTableView() const { return m_leftTableView; }
    QListWidget *rightTableView() const { return m_rightTableView; }
    QPushButton *resetButton() const { return m_resetButton; }
    QPushButton *confirmButton() const { return m_confirmButton; }
    QPushButton *canceButton() const { return m_canceButton; }

    // Shows the panel with the group of leftIndexPath selected.
    void showPanel();
    void selectLeftRow(int row);
    void tapRightRow(int row);
    QList<TrainEntity> filterDataList();
    void didClickResetButton();
    void didClickCanceButton();
    void didClickConfirmButton();

private:
    void reloadRight();

    RQTrainsFilter m_dataSource;
    QList<TrainEntity> m_dataList;
    std::optional<RQTrainsFilter::Predicate> m_predicate;
    FilterBlock m_delegate;
    ConfirmBlock m_confirmDelegate;
    QPointer<QListWidget> m_leftTableView;
    QPointer<QListWidget> m_rightTableView;
    QPointer<QPushButton> m_resetButton;
    QPointer<QPushButton> m_confirmButton;
    QPointer<QPushButton> m_canceButton;
};
