#include "RQBudgetDetailCell.h"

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

void RQBudgetDetailCell::setFigures(const QString &name, const QList<QPair<QString, QString>> &figures)
{
    m_headLabel->setText(name);
    m_figures = figures;
    qDeleteAll(m_rowLabels);
    m_rowLabels.clear();
    for (const auto &figure : figures) {
        auto *title = new QLabel(figure.first, this);
        auto *number = new QLabel(figure.second, this);
        title->setFont(RQFont::systemFontOfSize(15));
        number->setFont(RQFont::systemFontOfSize(15));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QLabel *label : {title, number}) {
            label->setAutoFillBackground(true);
            label->setStyleSheet(QStringLiteral("background: white; color: %1;").arg(RQColor::importantBlackColor().name()));
            label->show();
        }
        title->setContentsMargins(15, 0, 0, 0);
        number->setContentsMargins(0, 0, 15, 0);
        m_rowLabels << title << number;
    }
    layoutSubviews();
}

void RQBudgetDetailCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width() > 0 ? width() : 375;
    m_headLabel->setGeometry(15, 4, w - 30, 22);
    for (int i = 0; i + 1 < m_rowLabels.size(); i += 2) {
        const int y = 29 + (i / 2) * 44;
        m_rowLabels.at(i)->setGeometry(0, y, w / 2, 43);
        m_rowLabels.at(i + 1)->setGeometry(w / 2, y, w - w / 2, 43);
    }
}

#include "moc_RQBudgetDetailCell.cpp"
