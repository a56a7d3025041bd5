/*
 * Loads a server list of options and lets the user tick several before handing them back. When the
 * view loads, a request goes out; its reply fills m_dataSource, works out the starting ticks in
 * m_selectedArray and adds the confirm button. Row taps change m_selectedArray and reload the
 * table, whose cells ask isChosen for their tick. Confirming passes m_selectedArray to the block
 * and pops the screen. The type, parameters and preselected ids go into the request and its reply,
 * so they must be set before the view loads.
 */
#include "RQMultipleOptionsController.h"

#include "BaseNavigationController.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQSubjectChoiceCell.h"

#include <QLabel>
#include <QPointer>

RQMultipleOptionsController::RQMultipleOptionsController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("RQMultipleOptionsController"));
}

void RQMultipleOptionsController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setNeedCellLastLineOnPlainTableView(true);
    reloadData();
}

// Can be called again: the ticks are recomputed from m_selectedObj after each successful reply, so
// taps made since the last load are lost. A failed reply leaves m_dataSource and m_selectedArray
// as they were.
void RQMultipleOptionsController::reloadData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    // The reply can arrive after the screen is destroyed; the guarded pointer is then null and the
    // callback leaves without touching it.
    QPointer<RQMultipleOptionsController> self(this);
    MultipleOptionsEntityList::requestMultipleOptionsWithType(
        m_type, m_parameters, this,
        [self](bool success, const std::optional<MultipleOptionsEntityList> &list, const RQError &error) {
            if (!self)
                return;
            self->endRefreshing();
            if (success && list) {
                self->m_dataSource = *list;
                self->m_dataSource.setIsAllOptions(true);
                // Type 1 with no preselection at all (a null string) starts with everything
                // ticked. An empty but non-null string does not count as null and goes through
                // selectedArrayWithObj, as does any other type.
                if (self->m_type != 1 || !self->m_selectedObj.isNull())
                    self->m_selectedArray = self->m_dataSource.selectedArrayWithObj(self->m_selectedObj);
                else
                    self->m_selectedArray = self->m_dataSource.dataList;
            }
            self->showListReply(success && list, self->m_dataSource.dataList.isEmpty(), error);
            // With nothing to choose there is nothing to confirm, so the bottom button is taken
            // away.
            if (self->m_dataSource.dataList.isEmpty()) {
                self->setBottomView(nullptr);
                return;
            }
            // The button is made once; a later reload finds it still there and does not add a
            // second.
            if (!self->m_confirmButton) {
                auto *button = new RQBaseButton();
                button->setObjectName(QStringLiteral("optionsConfirmButton"));
                button->setFixedHeight(49);
                button->setTitle(QStringLiteral("确  定"));
                button->setTitleFont(RQFont::systemFontOfSize(17));
                button->setTitleColor(Qt::white);
                button->setStyleSheet(QStringLiteral("background: %1;").arg(RQColor::blueFillColor().name()));
                connect(button, &QAbstractButton::clicked, self, &RQMultipleOptionsController::confirm);
                self->m_confirmButton = button;
                self->setBottomView(button);
            }
        });
}

// Two options are the same when both ID and isAll agree, so an ordinary option sharing the all
// entry's ID is not mistaken for it. The remove method uses the same test, and the two must stay
// in step.
bool RQMultipleOptionsController::isChosen(const MultipleOptionsEntity &option) const
{
    for (const MultipleOptionsEntity &chosen : m_selectedArray) {
        if (chosen.ID == option.ID && chosen.isAll == option.isAll)
            return true;
    }
    return false;
}

void RQMultipleOptionsController::remove(const MultipleOptionsEntity &option)
{
    m_selectedArray.erase(std::remove_if(m_selectedArray.begin(), m_selectedArray.end(),
                                         [&](const MultipleOptionsEntity &each) {
                                             return each.ID == option.ID && each.isAll == option.isAll;
                                         }),
                          m_selectedArray.end());
}

// Flips one row, then puts the all entry back in line with the rest. Out-of-range rows are
// ignored.
void RQMultipleOptionsController::selectRow(int row)
{
    if (row < 0 || row >= m_dataSource.dataList.size())
        return;
    const MultipleOptionsEntity option = m_dataSource.dataList.at(row);
    const bool wasChosen = isChosen(option);
    if (wasChosen)
        remove(option);
    else
        m_selectedArray.append(option);
    // Tapping the all entry overrides the single flip above: the selection becomes empty if it was
    // ticked, or the whole list if it was not.
    if (option.isAll) {
        m_selectedArray.clear();
        if (!wasChosen)
            m_selectedArray = m_dataSource.dataList;
    } else {
        MultipleOptionsEntity all;
        bool hasAll = false;
        for (const MultipleOptionsEntity &entry : std::as_const(m_dataSource.dataList)) {
            if (entry.isAll) {
                all = entry;
                hasAll = true;
            }
        }
        if (hasAll) {
            // The all entry is taken out and put back only if all the others are chosen. With the
            // all entry, A, B and C (size 4), ticking C after A and B gives others = 3, which
            // reaches 4 - 1, so it is prepended; unticking A then gives 2 and it stays out.
            qsizetype others = 0;
            for (const MultipleOptionsEntity &chosen : std::as_const(m_selectedArray))
                others += chosen.isAll ? 0 : 1;
            remove(all);
            if (others >= m_dataSource.dataList.size() - 1)
                m_selectedArray.prepend(all);
        }
    }
    tableView()->reloadData();
}

void RQMultipleOptionsController::confirm()
{
    // An empty choice is stopped only when the screen has a title to name in the prompt and
    // m_canNoSelect is off; otherwise the block receives an empty list.
    if (!m_canNoSelect && m_selectedArray.isEmpty() && !title().isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请选择%1").arg(title()));
        return;
    }
    if (m_block)
        m_block(m_selectedArray);
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

int RQMultipleOptionsController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.dataList.size());
}

BaseTableViewCell *RQMultipleOptionsController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return nullptr;
    const MultipleOptionsEntity &option = m_dataSource.dataList.at(indexPath.row);
    return RQSubjectChoiceCell::checkRow(table, option.name, isChosen(option));
}

double RQMultipleOptionsController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 50;
}

void RQMultipleOptionsController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    selectRow(indexPath.row);
}

#include "moc_RQMultipleOptionsController.cpp"
