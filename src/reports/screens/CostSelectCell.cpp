/*
 * Shows a report tile with a picture above its title and reports a tap through a handler. The
 * children are made once and placed again on each resize from the tile's width.
 */
#include "CostSelectCell.h"

#include "BaseImageView.h"
#include "RQFont.h"
#include "RQLabelExtension.h"

#include <QLabel>
#include <QMouseEvent>

CostSelectCell::CostSelectCell(QWidget *parent) : BaseCollectionViewCell(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_contentImageView = new BaseImageView(this);
    m_contentImageView->setObjectName(QStringLiteral("contentImageView"));
    m_contentImageView->setContentMode(BaseImageView::AspectFit);
    // Picture and label let the mouse through, so that the tile itself gets the events wherever it
    // is hit.
    m_contentImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentLabel = new QLabel(this);
    m_contentLabel->setObjectName(QStringLiteral("contentLabel"));
    m_contentLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_contentLabel->setFont(RQFont::systemFontOfSize(14));
    m_contentLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    RQLabelExtension::setTextColor(m_contentLabel, QColor(51, 51, 51));
}

// The delegated constructor has already made both children, so they can be filled at once.
CostSelectCell::CostSelectCell(const QString &title, const QString &image, QWidget *parent) : CostSelectCell(parent)
{
    m_contentLabel->setText(title);
    m_contentImageView->setImageName(image);
}

QString CostSelectCell::title() const
{
    return m_contentLabel->text();
}

QString CostSelectCell::image() const
{
    return m_contentImageView->imageName();
}

void CostSelectCell::resizeEvent(QResizeEvent *event)
{
    BaseCollectionViewCell::resizeEvent(event);
    // The picture fills a square of the tile's width, the title the 29 points under it.
    const int side = width();
    // For a tile 100 wide and 114 high the picture is a square of 70 at (15, 10), and the title
    // takes the 29 points from y 85 down. A tile lower than that gives the title height 0.
    m_contentImageView->setGeometry(int(side * 0.15), int(side * 0.1), int(side * 0.7), int(side * 0.7));
    m_contentLabel->setGeometry(0, int(side * 0.85), side, std::max(0, height() - int(side * 0.85)));
}

void CostSelectCell::mouseReleaseEvent(QMouseEvent *event)
{
    // A release after dragging off the tile is not a tap, and without a handler nothing happens.
    if (rect().contains(event->position().toPoint()) && m_tapHandler)
        m_tapHandler();
}
