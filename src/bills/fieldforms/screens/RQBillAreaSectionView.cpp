/*
 * Builds a title label, an arrow label and a transparent button laid over both, so a click lands
 * on the button wherever the header is hit. The owner writes the title, connects the button and
 * calls setIsChangeImage to match its own open state; a click changes nothing here by itself.
 */
#include "RQBillAreaSectionView.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>
#include <QPushButton>

RQBillAreaSectionView::RQBillAreaSectionView(QWidget *parent) : BaseView(parent)
{
    setAutoFillBackground(true);
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_tailImageView = new QLabel(this);
    m_tailImageView->setObjectName(QStringLiteral("tailImageView"));
    m_tailImageView->setAlignment(Qt::AlignCenter);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("sectionButton"));
    m_button->setFlat(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    setIsChangeImage(true);
}

void RQBillAreaSectionView::setIsChangeImage(bool open)
{
    // Arrow, background and m_open change together here, so isOpenImage agrees with what is drawn.
    m_open = open;
    m_tailImageView->setPixmap(RQImage::pixmapNamed(open ? QStringLiteral("arrow_down_blue") : QStringLiteral("arrow_right_blue")));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, open ? RQColor::grayCellBgColor() : RQColor::whiteColor());
    palette.setColor(QPalette::WindowText, RQColor::blueFillColor());
    setPalette(palette);
}

void RQBillAreaSectionView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    // At width 320 the title runs from 15 to 275 and the arrow from 285 to 305.
    m_headLabel->setGeometry(15, 0, qMax(0, width() - 60), height());
    m_tailImageView->setGeometry(width() - 35, 0, 20, height());
    m_button->setGeometry(0, 0, width(), height());
    m_button->raise();
}

#include "moc_RQBillAreaSectionView.cpp"
