#include "AlertLayoutLabelView.h"

#include "LayoutLeftRightLabelView.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "SeparatorLineView.h"

#include <QLabel>

namespace {
constexpr int kSideMargin = 15;
}

AlertLayoutLabelView::AlertLayoutLabelView(QWidget *parent) : BaseAlertView(parent)
{
    setObjectName(QStringLiteral("AlertLayoutLabelView"));
    const int cardWidth = bgView()->width();
    m_titleLabel = new QLabel(bgView());
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(RQFont::boldSystemFontOfSize(RQFont::kBig1 - 1));
    m_titleLabel->setGeometry(kSideMargin, 0, cardWidth - 2 * kSideMargin, 30);
    m_topLineView = new SeparatorLineView(QRect(0, 35, cardWidth, 1), bgView());
    m_topLineView->setObjectName(QStringLiteral("topLineView"));
    m_layoutView = new LayoutLeftRightLabelView(bgView());
    m_layoutView->setObjectName(QStringLiteral("layoutView"));
    m_layoutView->setGeometry(0, 46, cardWidth, 50);
}

AlertLayoutLabelView *AlertLayoutLabelView::alertViewWithTitle(const QString &title)
{
    auto *notice = BaseView::xibView<AlertLayoutLabelView>();
    notice->m_titleLabel->setText(title);
    notice->setProperty("titleIsNull", title.isNull());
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
    if (property("titleIsNull").toBool()) {
        m_titleLabel->hide();
        m_topLineView->hide();
    }
    if (m_layoutView->isEmptyLabelView())
        m_layoutView->hide();
    BaseAlertView::show();
}

void AlertLayoutLabelView::layoutSubviews()
{
    double y = 0;
    if (!m_titleLabel->isHidden()) {
        const double h = RQLabelExtension::textHeight(m_titleLabel) + 10;
        m_titleLabel->setGeometry(m_titleLabel->x(), m_titleLabel->y(), m_titleLabel->width(), qRound(h));
        y = m_titleLabel->geometry().bottom() + 1;
    }
    if (!m_topLineView->isHidden()) {
        y += 5;
        m_topLineView->move(m_topLineView->x(), qRound(y));
        y = m_topLineView->geometry().bottom() + 1;
    }
    if (!m_layoutView->isHidden()) {
        m_layoutView->setNeedsLayoutUI(true);
        y += 10;
        m_layoutView->setGeometry(m_layoutView->x(), qRound(y), m_layoutView->width(), m_layoutView->height() + 10);
        y = m_layoutView->geometry().bottom() + 1;
    }
    bgView()->setGeometry(bgView()->x(), qRound((height() - y) / 2), bgView()->width(), qRound(y));
    BaseAlertView::layoutSubviews();
}
