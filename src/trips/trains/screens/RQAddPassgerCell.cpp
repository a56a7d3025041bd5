/*
 * Shows a table row as one centred label, a plus sign before the given title, stretched over the
 * whole cell at layout.
 */
#include "RQAddPassgerCell.h"

#include <QLabel>

RQAddPassgerCell::RQAddPassgerCell(const QString &title, QWidget *parent) : BaseTableViewCell(parent)
{
    m_titleLabel = new QLabel(QStringLiteral("+ ") + title, this);
    m_titleLabel->setObjectName(QStringLiteral("addPassengerTitle"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setStyleSheet(QStringLiteral("color: #1E7AFF; font-size: 15px;"));
    // Mouse events pass through to the cell, so a press on the text counts as a press on the row.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RQAddPassgerCell::layoutSubviews()
{
    m_titleLabel->setGeometry(0, 0, width(), height());
}

#include "moc_RQAddPassgerCell.cpp"
