#include "RQResultSortBar.h"

#include <QHBoxLayout>
#include <QPushButton>

RQResultSortBar::RQResultSortBar(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setFixedHeight(49);
    // The whole bar is dark, its buttons take its full height.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("RQResultSortBar { background: #2B2F3A; }"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
}

QPushButton *RQResultSortBar::addButton(const QString &name, const QString &text, bool checkable)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCheckable(checkable);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    button->setStyleSheet(QStringLiteral("QPushButton { background: #2B2F3A; border: none; color: white; font-size: 13px; }"
                                         "QPushButton:checked { color: rgb(37, 169, 255); }"));
    m_row->addWidget(button, 1);
    return button;
}

#include "moc_RQResultSortBar.cpp"
