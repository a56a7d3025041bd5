#include "AlertLayoutLabelView.h"

#include "LayoutLeftRightLabelView.h"
#include "RQFont.h"

AlertLayoutLabelView::AlertLayoutLabelView(QWidget *parent) : BaseTitleAlertView(parent)
{
    setObjectName(QStringLiteral("AlertLayoutLabelView"));
    const int cardWidth = bgView()->width();
    m_layoutView = new LayoutLeftRightLabelView(bgView());
    m_layoutView->setObjectName(QStringLiteral("layoutView"));
    m_layoutView->setGeometry(0, 46, cardWidth, 50);
}

AlertLayoutLabelView *AlertLayoutLabelView::alertViewWithTitle(const QString &title)
{
    auto *notice = BaseView::xibView<AlertLayoutLabelView>();
    notice->setTitle(title);
    notice->setCardWhite();
    notice->m_layoutView->setLeftTextFont(RQFont::systemLightFontOfSize(RQFont::kOften1));
    notice->m_layoutView->setRightTextFont(RQFont::systemLightFontOfSize(RQFont::kOften1));
    return notice;
}

void AlertLayoutLabelView::addLeftText(const QString &left, const QString &right)
{
    m_layoutView->addLeftLabelText(left, right);
}

void AlertLayoutLabelView::show()
{
    hideTitleIfNull();
    if (m_layoutView->isEmptyLabelView())
        m_layoutView->hide();
    BaseTitleAlertView::show();
}

void AlertLayoutLabelView::layoutSubviews()
{
    double y = layoutTitle();
    if (!m_layoutView->isHidden()) {
        m_layoutView->setNeedsLayoutUI(true);
        y += 10;
        m_layoutView->setGeometry(m_layoutView->x(), qRound(y), m_layoutView->width(), m_layoutView->height() + 10);
        y = m_layoutView->geometry().bottom() + 1;
    }
    layoutCard(y);
}

#include "moc_AlertLayoutLabelView.cpp"
