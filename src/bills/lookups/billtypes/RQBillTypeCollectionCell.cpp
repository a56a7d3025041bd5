#include "RQBillTypeCollectionCell.h"

#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"

#include <QLabel>
#include <QMouseEvent>

RQBillTypeCollectionCell::RQBillTypeCollectionCell(QWidget *parent) : BaseCollectionViewCell(parent)
{
    m_typeImageView = new BaseImageView(this);
    m_typeImageView->setContentMode(BaseImageView::AspectFit);
    m_typeImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_typeNameLabel = new QLabel(this);
    m_typeNameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_typeNameLabel->setFont(RQFont::systemFontOfSize(13));
    m_typeNameLabel->setWordWrap(true);
    m_typeNameLabel->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlackColor().name()));
    m_typeNameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString RQBillTypeCollectionCell::imageWithEntity(const RQQryBillType &info)
{
    return RQQryBillType::imageNameWithBillType(info.billType);
}

void RQBillTypeCollectionCell::setTypeInfo(const RQQryBillType &info)
{
    m_typeInfo = info;
    m_typeImageView->setImageName(imageWithEntity(info));
    m_typeNameLabel->setText(info.billName);
    setObjectName(QStringLiteral("billType_") + info.billInfoId);
}

void RQBillTypeCollectionCell::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressGlobal = event->globalPosition().toPoint();
    event->accept();
}

void RQBillTypeCollectionCell::mouseMoveEvent(QMouseEvent *event)
{
    // A finger that slides across the tile drags; it no longer opens the bill, even when it comes
    // back before it lifts. A tremble stays a tap.
    if (m_pressed && (event->globalPosition().toPoint() - m_pressGlobal).manhattanLength() > RQScreen::kTapSlop)
        m_pressed = false;
    event->accept();
}

void RQBillTypeCollectionCell::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    const bool still = (event->globalPosition().toPoint() - m_pressGlobal).manhattanLength() <= RQScreen::kTapSlop;
    if (m_pressed && inside && still && event->button() == Qt::LeftButton)
        emit tapped(this);
    m_pressed = false;
    event->accept();
}

void RQBillTypeCollectionCell::resizeEvent(QResizeEvent *event)
{
    BaseCollectionViewCell::resizeEvent(event);
    const int icon = 44;
    m_typeImageView->setGeometry((width() - icon) / 2, 14, icon, icon);
    m_typeNameLabel->setGeometry(4, 14 + icon + 6, width() - 8, height() - (14 + icon + 6));
}

#include "moc_RQBillTypeCollectionCell.cpp"
