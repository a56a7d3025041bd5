#include "RQInvoiceVettingBottomView.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QPainter>

RQInvoiceVettingBottomView::RQInvoiceVettingBottomView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("invoiceVettingBottomView"));
    m_selectedButton = new RQBaseButton(this);
    m_selectedButton->setObjectName(QStringLiteral("vettingSelectAllButton"));
    m_selectedButton->setTitle(QStringLiteral("○ 全选"));
    m_selectedButton->setTitleColor(RQColor::ordinaryDeepColor());
    m_selectedButton->setTitle(QStringLiteral("● 全选"), RQBaseButton::Selected);
    m_selectedButton->setTitleColor(RQColor::blueFillColor(), RQBaseButton::Selected);
    m_selectedButton->setTitleFont(RQFont::UIFontOfSize(15));
    auto action = [this](const QString &name, const QString &title, const QColor &background) {
        auto *button = new RQBaseButton(this);
        button->setObjectName(name);
        button->setTitle(title);
        button->setTitleColor(Qt::white);
        button->setTitleColor(QColor(255, 255, 255, 160), RQBaseButton::Disabled);
        button->setTitleFont(RQFont::UIFontOfSize(16));
        button->setAutoFillBackground(true);
        QPalette p = button->palette();
        p.setColor(QPalette::Button, background);
        p.setColor(QPalette::Window, background);
        button->setPalette(p);
        return button;
    };
    m_tuihuiButton = action(QStringLiteral("vettingTuihuiButton"), QStringLiteral("退回"), RQColor::orangeFillColor());
    m_agreeButton = action(QStringLiteral("vettingAgreeButton"), QStringLiteral("同意"), RQColor::blueFillColor());
    resize(375, kHeight);
}

void RQInvoiceVettingBottomView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int w = width();
    m_selectedButton->setGeometry(0, 1, 100, height() - 1);
    const int actionWidth = (w - 100) / 2;
    m_tuihuiButton->setGeometry(100, 1, actionWidth, height() - 1);
    m_agreeButton->setGeometry(100 + actionWidth, 1, w - 100 - actionWidth, height() - 1);
}

void RQInvoiceVettingBottomView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(0, 0, width(), 1, QColor(208, 208, 208));
}

#include "moc_RQInvoiceVettingBottomView.cpp"
