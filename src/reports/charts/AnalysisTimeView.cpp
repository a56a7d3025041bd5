#include "AnalysisTimeView.h"

#include "DispersionAlignLabel.h"
#include "RQFont.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

void frameBox(QWidget *box)
{
    box->setObjectName(QStringLiteral("periodBox"));
}

// A box's frame: half a point of grey 193 round a white field, corners of 3.
void paintBox(QWidget *box)
{
    QPainter painter(box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(193, 193, 193), 0.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(box->rect()).adjusted(0.25, 0.25, -0.25, -0.25), 3, 3);
}

} // namespace

AnalysisTimeView::AnalysisTimeView(QWidget *parent) : QWidget(parent)
{
    m_leftView = new QWidget(this);
    m_rightView = new QWidget(this);
    frameBox(m_leftView);
    frameBox(m_rightView);
    m_leftLabel = new DispersionAlignLabel(this);
    m_rightLabel = new DispersionAlignLabel(this);
    m_middleLabel = new QLabel(QStringLiteral("至"), this);
    m_middleLabel->setAlignment(Qt::AlignCenter);
    for (QLabel *label : {static_cast<QLabel *>(m_leftLabel), static_cast<QLabel *>(m_rightLabel), m_middleLabel}) {
        label->setFont(RQFont::systemFontOfSize(12));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_leftView->installEventFilter(this);
    m_rightView->installEventFilter(this);
}

AnalysisTimeView *AnalysisTimeView::analysisTimeViewWithType(qint64 type, const QRect &frame, QWidget *parent)
{
    auto *view = new AnalysisTimeView(parent);
    view->setGeometry(frame);
    view->setType(type);
    return view;
}

void AnalysisTimeView::setType(qint64 type)
{
    const int w = width();
    if (type == 1) {
        m_leftLabel->setGeometry((w - 67) / 2, 0, 67, 25);
        m_leftView->setGeometry((w - 87) / 2, 0, 87, 25);
        m_rightLabel->hide();
        m_rightView->hide();
        m_middleLabel->hide();
    } else {
        m_leftLabel->setGeometry(10, 0, 67, 25);
        m_rightLabel->setGeometry(128, 0, 67, 25);
        m_leftView->setGeometry(0, 0, 87, 25);
        m_rightView->setGeometry(118, 0, 87, 25);
        m_middleLabel->setGeometry(87, 0, 31, 25);
        m_rightView->show();
        m_middleLabel->show();
        m_rightLabel->show();
    }
    m_leftView->show();
    m_leftLabel->show();
    m_leftView->lower();
    m_rightView->lower();
    m_type = type;
}

void AnalysisTimeView::loadLabelStringArray(const QStringList &texts)
{
    if (texts.size() == 1) {
        m_leftLabel->setText(texts.first());
    } else if (texts.size() == 2) {
        m_leftLabel->setText(texts.first());
        m_rightLabel->setText(texts.last());
    }
}

bool AnalysisTimeView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && (watched == m_leftView || watched == m_rightView)) {
        paintBox(static_cast<QWidget *>(watched));
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && m_tapHandler) {
        if (m_type != 0)
            m_tapHandler(Middle);
        else
            m_tapHandler(watched == m_leftView ? Left : Right);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
