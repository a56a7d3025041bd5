#pragma once

#include "MultipleOptionsViewEntity.h"
#include "PresentView.h"

#include <functional>
#include <optional>

class RQOptionPanelRows;

// A bottom panel over a list the caller has, in single or multiple choice. The choice is worked
// on a copy; confirm hands the result with the new choice to the delegate, cancel changes nothing.
// In single choice a chosen option can be replaced but not removed.
class MultipleOptionsView : public PresentView
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 40;
    // The panel's height when its rows and bars need a third of the screen or more.
    static constexpr double kLaidOutHeight = 400;

    explicit MultipleOptionsView(const MultipleOptionsViewEntity &entity, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    // Presents the panel only when there is an option to choose.
    void show();
    void setSingleOption(bool single) { m_singleOption = single; }
    bool isSingleOption() const { return m_singleOption; }
    const QList<MultipleOptionsEntity> &selectedArray() const { return m_selectedArray; }
    RQOptionPanelRows *panelRows() const { return m_rows; }

    // The two confirmation calls, each optional, in this order: the panel's entity with the new
    // choice, then the first chosen option (none when nothing is chosen).
    using Delegate = std::function<void(const MultipleOptionsViewEntity &entity)>;
    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }
    using SingleEntityDelegate = std::function<void(const MultipleOptionsViewEntity &entity,
                                                    const std::optional<MultipleOptionsEntity> &singleEntity)>;
    void setSingleEntityDelegate(SingleEntityDelegate delegate) { m_singleEntityDelegate = std::move(delegate); }
    void tapRow(int row);

private:
    void refresh();
    bool isChosen(const MultipleOptionsEntity &option) const;

    MultipleOptionsViewEntity m_entity;
    QList<MultipleOptionsEntity> m_selectedArray;
    bool m_singleOption = false;
    RQOptionPanelRows *m_rows = nullptr;
    Delegate m_delegate;
    SingleEntityDelegate m_singleEntityDelegate;
};
