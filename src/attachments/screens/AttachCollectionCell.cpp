#include "AttachCollectionCell.h"

AttachCollectionCell::AttachCollectionCell(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    m_contentImageView = new RQProgressImageView(QRect(QPoint(0, 0), frame.size()), this);
    m_contentImageView->setShowProgress(false);
}

void AttachCollectionCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_contentImageView)
        m_contentImageView->setGeometry(rect());
}

#include "moc_AttachCollectionCell.cpp"
