#include "RQBillStatusView.h"

#include "RQBaseButton.h"
#include "RQOptionPanelRows.h"
#include "RQScreen.h"

#include <QLabel>

RQBillStatusView::RQBillStatusView(const RQBillStatusEntity &entity, QWidget *parent)
    : PresentView(parent), m_entity(entity)
{
    setObjectName(QStringLiteral("RQBillStatusView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(QStringLiteral("#F1F2F4")));
    setPalette(palette);
    m_rows = new RQOptionPanelRows(kRowHeight, this);
    const double screenHeight = RQScreen::mainScreenBounds().height();
    const double height = panelHeight(entity.dataSource.size());
    resize(width(), int(height < screenHeight / 2 ? height : screenHeight / 2));
    m_rows->setGeometry(rect());
    connect(m_rows, &RQOptionPanelRows::rowTapped, this, [this](int row) {
        if (row >= 0 && row < m_entity.dataSource.size()) {
            m_entity.dataSource[row].selected = !m_entity.dataSource[row].selected;
            refresh();
        }
    });
    connect(m_rows->confirmButton(), &QAbstractButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate(m_entity);
        disMiss();
    });
    connect(m_rows->canceButton(), &QAbstractButton::clicked, this, [this] { disMiss(); });
    refresh();
}

void RQBillStatusView::setTitle(const QString &title)
{
    m_rows->titleLabel()->setText(title);
}

bool RQBillStatusView::showPanel()
{
    if (m_entity.dataSource.isEmpty())
        return false;
    m_rows->setGeometry(rect());
    show();
    return true;
}

void RQBillStatusView::refresh()
{
    QStringList names;
    QList<bool> checked;
    for (const RQBillStatusSubEntity &sub : m_entity.dataSource) {
        names.append(sub.name);
        checked.append(sub.selected);
    }
    m_rows->setRows(names, checked);
}

#include "moc_RQBillStatusView.cpp"
