#include "AnalysisCompanySelectView.h"

#include "BaseImageView.h"
#include "RQFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

AnalysisCompanySelectView::AnalysisCompanySelectView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    m_arrow = new BaseImageView(this);
    m_arrow->setObjectName(QStringLiteral("imageView"));
    m_arrow->setContentMode(BaseImageView::AspectFit);
    m_arrow->setImageName(QStringLiteral("public_arrow_icon"));
    m_arrow->setGeometry(0, 0, 13, 13);
    m_label = new QLabel(this);
    m_label->setFont(RQFont::systemFontOfSize(13));
    m_label->setGeometry(0, 0, 100, height());
    setCursor(Qt::PointingHandCursor);
}

QString AnalysisCompanySelectView::companyName() const
{
    return m_label->text();
}

void AnalysisCompanySelectView::setCompanyName(const QString &name)
{
    m_label->setText(name);
    const int w = std::min(QFontMetrics(m_label->font()).horizontalAdvance(name), width() - m_arrow->width() - 10);
    m_label->setGeometry(0, 0, std::max(0, w), height());
    m_arrow->setGeometry(w + 5, (height() - m_arrow->height()) / 2, 13, 13);
}

void AnalysisCompanySelectView::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()) && m_tapHandler)
        m_tapHandler(this);
}
