#pragma once

#include "PresentView.h"
#include "RQBillStatusEntity.h"

#include <functional>

class RQOptionPanelRows;

// A bottom panel of approval states with check marks. The marks are worked on a copy; confirm
// hands the record back, cancel or the dimmed background leave the caller's record as it was.
class RQBillStatusView : public PresentView
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 40;

    explicit RQBillStatusView(const RQBillStatusEntity &entity, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    const RQBillStatusEntity &entity() const { return m_entity; }
    RQOptionPanelRows *panelRows() const { return m_rows; }
    // 40 per state plus 100.
    static double panelHeight(qsizetype options) { return kRowHeight * options + 100; }
    // Shown only with at least one state.
    bool showPanel();

    using Delegate = std::function<void(const RQBillStatusEntity &entity)>;
    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }

private:
    void refresh();

    RQBillStatusEntity m_entity;
    RQOptionPanelRows *m_rows = nullptr;
    Delegate m_delegate;
};
