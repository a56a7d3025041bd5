#include "QrnSheetCell.h"

#include "QrnOverlay.h"
#include "RQColor.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

QrnSheetCell::QrnSheetCell(QWidget *parent)
    : QWidget(parent)
    , m_myLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("QrnSheetCell"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::whiteColor());
    palette.setColor(QPalette::WindowText, QrnOverlay::systemBlueColor());
    setPalette(palette);
    m_myLabel->setObjectName(QStringLiteral("myLabel"));
    m_myLabel->setPalette(palette);
    m_myLabel->setFont(QrnOverlay::sheetFont());
    m_myLabel->setAlignment(Qt::AlignCenter);
    m_myLabel->setContentsMargins(15, 0, 15, 0);
    m_myLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QrnSheetCell::setShowTableDivLine(bool show)
{
    m_divLine = !show;
    m_tableDivLine = show;
    update();
}

void QrnSheetCell::resizeEvent(QResizeEvent *)
{
    m_myLabel->setGeometry(rect());
}

QLineF QrnSheetCell::separatorLine() const
{
    const double y = height() - 0.25;
    if (m_tableDivLine)
        return QLineF(0, y, width(), y);
    if (m_divLine)
        return QLineF(kDivLineInset, y, width(), y);
    return QLineF();
}

void QrnSheetCell::paintEvent(QPaintEvent *)
{
    const QLineF line = separatorLine();
    if (line.isNull())
        return;
    QPainter painter(this);
    QPen pen(RQColor::separatorColor());
    pen.setWidthF(0.5);
    painter.setPen(pen);
    painter.drawLine(line);
}

void QrnSheetCell::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void QrnSheetCell::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    if (m_pressed && inside)
        emit tapped();
    m_pressed = false;
}

#include "moc_QrnSheetCell.cpp"
