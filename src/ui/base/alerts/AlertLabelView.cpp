#include "AlertLabelView.h"

#include "AlertLabelViewHeight.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "RQScreen.h"
#include "SeparatorLineView.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>

namespace {
constexpr int kSideMargin = 15;
}

AlertLabelView::AlertLabelView(QWidget *parent) : BaseAlertView(parent)
{
    setObjectName(QStringLiteral("AlertLabelView"));
    const int cardWidth = bgView()->width();
    m_titleLabel = new QLabel(bgView());
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(RQFont::boldSystemFontOfSize(RQFont::kBig1 - 1));
    m_titleLabel->setGeometry(kSideMargin, 0, cardWidth - 2 * kSideMargin, 30);
    m_topLineView = new SeparatorLineView(QRect(0, 35, cardWidth, 1), bgView());
    m_topLineView->setObjectName(QStringLiteral("topLineView"));
    m_messageTextView = new QTextEdit(bgView());
    m_messageTextView->setObjectName(QStringLiteral("messageTextView"));
    m_messageTextView->setReadOnly(true);
    m_messageTextView->setFrameShape(QFrame::NoFrame);
    m_messageTextView->setFont(RQFont::systemFontOfSize(RQFont::kOften2 + 1));
    QPalette palette = m_messageTextView->palette();
    palette.setColor(QPalette::Text, RQColor::grayTextColor());
    palette.setColor(QPalette::Base, RQColor::whiteColor());
    m_messageTextView->setPalette(palette);
    m_messageTextView->setGeometry(kSideMargin - 5, 40, cardWidth - 2 * (kSideMargin - 5), 100);
}

AlertLabelView *AlertLabelView::showWithTitle(const QString &title, const QString &message)
{
    auto *notice = BaseView::xibView<AlertLabelView>();
    notice->m_titleLabel->setText(title);
    notice->m_messageTextView->setPlainText(message);
    notice->setProperty("titleIsNull", title.isNull());
    notice->setProperty("messageIsNull", message.isNull());
    notice->setCardWhite();
    notice->show();
    return notice;
}

void AlertLabelView::show()
{
    if (property("titleIsNull").toBool() || m_titleLabel->text().isNull()) {
        m_titleLabel->hide();
        m_topLineView->hide();
    }
    if (property("messageIsNull").toBool())
        m_messageTextView->hide();
    m_messageTextView->verticalScrollBar()->setValue(0);
    BaseAlertView::show();
    m_messageTextView->verticalScrollBar()->setValue(0);
}

void AlertLabelView::layoutSubviews()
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
    if (!m_messageTextView->isHidden()) {
        const double h = qMin(AlertLabelViewHeight::textHeight(m_messageTextView) + 30,
                              RQScreen::mainScreenBounds().height() * 0.75);
        m_messageTextView->setGeometry(m_messageTextView->x(), qRound(y), m_messageTextView->width(), qRound(h));
        y = m_messageTextView->geometry().bottom() + 1;
    }
    bgView()->setGeometry(bgView()->x(), qRound((height() - y) / 2), bgView()->width(), qRound(y));
    BaseAlertView::layoutSubviews();
}
