#include "MultipleOptionsView.h"

#include <QPointer>

#include "RQBaseButton.h"
#include "RQOptionPanelRows.h"
#include "RQScreen.h"

#include <QLabel>

MultipleOptionsView::MultipleOptionsView(const MultipleOptionsViewEntity &entity, QWidget *parent)
    : PresentView(parent), m_entity(entity), m_selectedArray(entity.selectedArray)
{
    setObjectName(QStringLiteral("MultipleOptionsView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(QStringLiteral("#F1F2F4")));
    setPalette(palette);
    m_rows = new RQOptionPanelRows(kRowHeight, this);
    // Short lists take the height they need at the bottom edge; longer ones keep the panel's
    // own height and scroll.
    const double screenHeight = RQScreen::mainScreenBounds().height();
    const double height = kRowHeight * entity.dataArray.size() + 100;
    resize(width(), int(height < screenHeight / 3 ? height : kLaidOutHeight));
    m_rows->setGeometry(rect());
    connect(m_rows, &RQOptionPanelRows::rowTapped, this, &MultipleOptionsView::tapRow);
    connect(m_rows->confirmButton(), &QAbstractButton::clicked, this, [this] {
        m_entity.selectedArray = m_selectedArray;
        m_entity.updateSelectedData();
        QPointer<MultipleOptionsView> self(this);
        const MultipleOptionsViewEntity chosen = m_entity;
        if (m_delegate)
            m_delegate(chosen);
        if (self && m_singleEntityDelegate)
            m_singleEntityDelegate(chosen, chosen.selectedArray.isEmpty() ? std::nullopt
                                                                          : std::optional(chosen.selectedArray.first()));
        if (self)
            disMiss();
    });
    connect(m_rows->canceButton(), &QAbstractButton::clicked, this, [this] { disMiss(); });
    refresh();
}

void MultipleOptionsView::show()
{
    if (!m_entity.dataArray.isEmpty())
        PresentView::show();
}

void MultipleOptionsView::setTitle(const QString &title)
{
    m_rows->titleLabel()->setText(title);
}

bool MultipleOptionsView::isChosen(const MultipleOptionsEntity &option) const
{
    for (const MultipleOptionsEntity &chosen : m_selectedArray) {
        if (chosen.ID == option.ID)
            return true;
    }
    return false;
}

void MultipleOptionsView::tapRow(int row)
{
    if (row < 0 || row >= m_entity.dataArray.size())
        return;
    const MultipleOptionsEntity &option = m_entity.dataArray.at(row);
    if (m_singleOption) {
        m_selectedArray = {option};
    } else if (isChosen(option)) {
        m_selectedArray.erase(std::remove_if(m_selectedArray.begin(), m_selectedArray.end(),
                                             [&](const MultipleOptionsEntity &each) { return each.ID == option.ID; }),
                              m_selectedArray.end());
    } else {
        m_selectedArray.append(option);
    }
    refresh();
}

void MultipleOptionsView::refresh()
{
    QStringList names;
    QList<bool> checked;
    for (const MultipleOptionsEntity &option : m_entity.dataArray) {
        names.append(option.name);
        checked.append(isChosen(option));
    }
    m_rows->setRows(names, checked);
}

#include "moc_MultipleOptionsView.cpp"
