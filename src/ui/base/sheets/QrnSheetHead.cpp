#include "QrnSheetHead.h"

#include "QrnOverlay.h"
#include "RQColor.h"

#include <QLabel>

QrnSheetHead::QrnSheetHead(QWidget *parent)
    : QWidget(parent)
    , m_headLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("QrnSheetHead"));
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setAutoFillBackground(true);
    QPalette palette = m_headLabel->palette();
    palette.setColor(QPalette::Window, RQColor::whiteColor());
    palette.setColor(QPalette::WindowText, RQColor::darkGrayColor());
    m_headLabel->setPalette(palette);
    m_headLabel->setFont(QrnOverlay::sheetFont());
    m_headLabel->setAlignment(Qt::AlignCenter);
    m_headLabel->setContentsMargins(15, 0, 15, 0);
}

void QrnSheetHead::resizeEvent(QResizeEvent *)
{
    m_headLabel->setGeometry(rect());
}

#include "moc_QrnSheetHead.cpp"
