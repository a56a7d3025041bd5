/*
 * Lays out a fixed-size indicator above a one-line label, centring the pair again at each resize.
 */
#include "RQLoadView.h"

#include "IndicatorView.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

namespace {
constexpr int kIndicatorSize = 37;
constexpr int kGap = 8;
constexpr int kLabelHeight = 20;
} // namespace

RQLoadView::RQLoadView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("RQLoadView"));
    m_activityView = IndicatorView::defaultIndicatorView(this);
    m_activityView->setObjectName(QStringLiteral("activityView"));
    m_activityView->resize(kIndicatorSize, kIndicatorSize);
    m_label = new QLabel(QStringLiteral("加载中..."), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(RQFont::systemFontOfSize(14));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, RQColor::grayTextColor());
    m_label->setPalette(palette);
    resize(120, 90);
}

void RQLoadView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    // The pair is 37 + 8 + 20 = 65 high. At the initial 120 x 90 the top is (90 - 65) / 2 = 12,
    // the indicator's left edge (120 - 37) / 2 = 41, and the label starts at 12 + 37 + 8 = 57.
    const int top = (height() - kIndicatorSize - kGap - kLabelHeight) / 2;
    m_activityView->move((width() - kIndicatorSize) / 2, top);
    m_label->setGeometry(0, top + kIndicatorSize + kGap, width(), kLabelHeight);
}

#include "moc_RQLoadView.cpp"
