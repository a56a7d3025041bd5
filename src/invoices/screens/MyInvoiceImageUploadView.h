#pragma once

#include "BaseView.h"

#include <QImage>
#include <QList>

// Holds a verified invoice's pictures for a strip of images; it draws nothing of its own.
class MyInvoiceImageUploadView : public BaseView
{
    Q_OBJECT
public:
    using BaseView::BaseView;

    QList<QImage> &imageArray() { return m_imageArray; }
    const QList<QImage> &imageArray() const { return m_imageArray; }

private:
    QList<QImage> m_imageArray;
};
