/*
 * Holds two buttons and reports their clicks through one block as index 0 or 1. The owner sets
 * titles, colour, visibility and width after construction, and updateTouches then decides whether
 * a click belongs to a button or passes through to the line below.
 */
#include "RQBillHeadButtonCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QIcon>
#include <QPushButton>

RQBillHeadButtonCell::RQBillHeadButtonCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("RQBillHeadButtonCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_leftButton = new QPushButton(this);
    m_leftButton->setObjectName(QStringLiteral("deleteRowButton"));
    m_leftButton->setFlat(true);
    m_leftButton->setFont(RQFont::UIFontOfSize(15));
    m_leftButton->setFocusPolicy(Qt::NoFocus);
    m_rightButton = new QPushButton(QStringLiteral("添加"), this);
    m_rightButton->setObjectName(QStringLiteral("addRowButton"));
    m_rightButton->setFlat(true);
    m_rightButton->setFont(RQFont::UIFontOfSize(15));
    m_rightButton->setFocusPolicy(Qt::NoFocus);
    connect(m_leftButton, &QPushButton::clicked, this, [this] {
        if (m_block)
            m_block(this, 0);
    });
    connect(m_rightButton, &QPushButton::clicked, this, [this] {
        if (m_block)
            m_block(this, 1);
    });
    updateTouches();
}

void RQBillHeadButtonCell::setButtonTitle(const QString &title, const QString &imageName)
{
    m_leftButton->setText(title);
    // An empty name leaves the present icon in place.
    if (!imageName.isEmpty()) {
        const QPixmap image = RQImage::pixmapNamed(imageName);
        m_leftButton->setIcon(QIcon(image));
        // The device-independent size keeps a high-density image at its logical size: 40 pixels at
        // ratio 2 give 20.
        m_leftButton->setIconSize(image.deviceIndependentSize().toSize());
    }
}

void RQBillHeadButtonCell::setButtonTitleColor(const QColor &color)
{
    QPalette palette = m_leftButton->palette();
    palette.setColor(QPalette::ButtonText, color);
    m_leftButton->setPalette(palette);
    // Giving a colour also arms the left button; until then its clicks pass through even with both
    // buttons shown.
    m_leftTouchable = true;
    updateTouches();
}

void RQBillHeadButtonCell::setLeftButtonHidden(bool leftHidden, bool rightHidden)
{
    m_leftButton->setHidden(leftHidden);
    m_rightButton->setHidden(rightHidden);
    updateTouches();
    layoutSubviews();
}

void RQBillHeadButtonCell::setLeftButtonWidth(int width)
{
    m_leftWidth = width;
    layoutSubviews();
}

void RQBillHeadButtonCell::setLeftButtonLeading(int leading)
{
    m_leftLeading = leading;
    layoutSubviews();
}

void RQBillHeadButtonCell::updateTouches()
{
    // isHidden reads the explicit flag, so the answer holds before the cell is on screen, when
    // isVisible would still be false.
    const bool both = !m_leftButton->isHidden() && !m_rightButton->isHidden();
    m_leftButton->setAttribute(Qt::WA_TransparentForMouseEvents, !(both && m_leftTouchable));
    m_rightButton->setAttribute(Qt::WA_TransparentForMouseEvents, !both);
}

void RQBillHeadButtonCell::layoutSubviews()
{
    // A hidden left button gets width 0; the right one keeps its place, 15 from the edge (95 -
    // 80).
    const int leftWidth = m_leftButton->isHidden() ? 0 : m_leftWidth;
    m_leftButton->setGeometry(m_leftLeading, 0, leftWidth, height());
    m_rightButton->setGeometry(width() - 95, 0, 80, height());
}

#include "moc_RQBillHeadButtonCell.cpp"
