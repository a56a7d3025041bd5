#include "RQBudgetDetailCell.h"

#include "RQBudgetChildCell.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

RQBudgetDetailCell::RQBudgetDetailCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(237, 238, 239));
    setPalette(palette);
    m_headLabel = new QLabel(this);
    m_headLabel->setFont(RQFont::boldSystemFontOfSize(15));
    m_headLabel->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlackColor().name()));
}

void RQBudgetDetailCell::setFigures(const QString &name, const QList<RQBudgetChildEntity> &figures)
{
    m_headLabel->setText(name);
    m_figures = figures;
    qDeleteAll(m_childCells);
    m_childCells.clear();
    for (const RQBudgetChildEntity &figure : figures) {
        auto *row = new RQBudgetChildCell(this);
        row->setEntity(figure);
        row->show();
        m_childCells.append(row);
    }
    layoutSubviews();
}

void RQBudgetDetailCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width() > 0 ? width() : 375;
    m_headLabel->setGeometry(15, 4, w - 30, 22);
    for (qsizetype i = 0; i < m_childCells.size(); ++i)
        m_childCells.at(i)->setGeometry(0, 29 + int(i) * 44, w, 43);
}

#include "moc_RQBudgetDetailCell.cpp"
