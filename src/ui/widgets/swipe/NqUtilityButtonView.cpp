/*
 * Shares one side of a swipe row among its action buttons and passes each press on to the row's
 * handler. The constructor works out the slot width; populateUtilityButtons then adopts, numbers
 * and wires the buttons, and later resizes only move them. The row is held weakly, so a press
 * after its destruction does nothing.
 */
#include "NqUtilityButtonView.h"

#include "NqTableViewCell.h"
#include "RQBaseButton.h"

#include <cmath>

NqUtilityButtonView::NqUtilityButtonView(const QList<RQBaseButton *> &utilityButtons, NqTableViewCell *parentCell,
                                         Handler utilityButtonSelector, QWidget *parent)
    : QWidget(parent), m_utilityButtons(utilityButtons), m_parentCell(parentCell), m_selector(utilityButtonSelector)
{
    m_utilityButtonWidth = calculateUtilityButtonWidth();
}

NqUtilityButtonView::NqUtilityButtonView(const QRect &frame, const QList<RQBaseButton *> &utilityButtons,
                                         NqTableViewCell *parentCell, Handler utilityButtonSelector, QWidget *parent)
    : NqUtilityButtonView(utilityButtons, parentCell, utilityButtonSelector, parent)
{
    setGeometry(frame);
}

NqTableViewCell *NqUtilityButtonView::parentCell() const
{
    return static_cast<NqTableViewCell *>(m_parentCell.data());
}

void NqUtilityButtonView::setParentCell(NqTableViewCell *cell)
{
    m_parentCell = cell;
}

double NqUtilityButtonView::calculateUtilityButtonWidth() const
{
    const double count = double(m_utilityButtons.size());
    const double width = 70;
    // Three buttons need 210 and keep 70; four need 280, so each gives up 20 / 4 = 5 and gets 65.
    // An empty list returns here, before the division by count.
    if (count * width <= 260)
        return width;
    return width - (count * width - 260) / count;
}

double NqUtilityButtonView::utilityButtonsWidth() const
{
    return double(m_utilityButtons.size()) * m_utilityButtonWidth;
}

void NqUtilityButtonView::populateUtilityButtons()
{
    for (qsizetype i = 0; i < m_utilityButtons.size(); ++i) {
        RQBaseButton *button = m_utilityButtons.at(i);
        if (!button)
            continue;
        // Null entries are skipped but keep their slot, so tag and position both follow the list
        // index.
        button->setProperty("tag", qint64(i));
        button->setParent(this);
        // A button acts when the finger lifts inside it, never on touch-down, so a finger that
        // lands on "删除" and slides away deletes nothing.
        disconnect(button, &RQBaseButton::clicked, this, nullptr);
        // The selector is read at press time, so one set later works without wiring again.
        connect(button, &RQBaseButton::clicked, this, [this, button] {
            NqTableViewCell *cell = parentCell();
            if (cell && m_selector)
                (cell->*m_selector)(button);
        });
        // setParent hides a widget, so it must be shown again.
        button->show();
    }
    layoutButtons();
}

void NqUtilityButtonView::layoutButtons()
{
    for (qsizetype i = 0; i < m_utilityButtons.size(); ++i) {
        if (RQBaseButton *button = m_utilityButtons.at(i)) {
            const int x = int(std::lround(double(i) * m_utilityButtonWidth));
            // Rounding both edges instead of the width avoids gaps and overlaps: with seven
            // buttons, button 3 spans 111 to 149 and button 4 starts at 149.
            const int right = int(std::lround(double(i + 1) * m_utilityButtonWidth));
            button->setGeometry(x, 0, right - x, height());
        }
    }
}

void NqUtilityButtonView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

#include "moc_NqUtilityButtonView.cpp"
