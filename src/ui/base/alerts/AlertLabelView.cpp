#include "AlertLabelView.h"

#include "AlertLabelViewHeight.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>

namespace {
constexpr int kMessageSideMargin = 15;
}

AlertLabelView::AlertLabelView(QWidget *parent) : BaseTitleAlertView(parent)
{
    setObjectName(QStringLiteral("AlertLabelView"));
    const int cardWidth = bgView()->width();
    m_messageTextView = new QTextEdit(bgView());
    m_messageTextView->setObjectName(QStringLiteral("messageTextView"));
    m_messageTextView->setReadOnly(true);
    m_messageTextView->setFrameShape(QFrame::NoFrame);
    m_messageTextView->setFont(RQFont::systemFontOfSize(RQFont::kOften2 + 1));
    QPalette palette = m_messageTextView->palette();
    palette.setColor(QPalette::Text, RQColor::grayTextColor());
    palette.setColor(QPalette::Base, RQColor::whiteColor());
    m_messageTextView->setPalette(palette);
    m_messageTextView->setGeometry(kMessageSideMargin - 5, 40, cardWidth - 2 * (kMessageSideMargin - 5), 100);
}

AlertLabelView *AlertLabelView::showWithTitle(const QString &title, const QString &message)
{
    auto *notice = BaseView::xibView<AlertLabelView>();
    notice->setTitle(title);
    notice->m_messageTextView->setPlainText(message);
    notice->setProperty("messageIsNull", message.isNull());
    notice->setCardWhite();
    notice->show();
    return notice;
}

void AlertLabelView::show()
{
    hideTitleIfNull();
    if (property("messageIsNull").toBool())
        m_messageTextView->hide();
    m_messageTextView->verticalScrollBar()->setValue(0);
    BaseTitleAlertView::show();
    m_messageTextView->verticalScrollBar()->setValue(0);
}

void AlertLabelView::layoutSubviews()
{
    double y = layoutTitle();
    if (!m_messageTextView->isHidden()) {
        const double h = qMin(AlertLabelViewHeight::textHeight(m_messageTextView) + 30,
                              RQScreen::mainScreenBounds().height() * 0.75);
        m_messageTextView->setGeometry(m_messageTextView->x(), qRound(y), m_messageTextView->width(), qRound(h));
        y = m_messageTextView->geometry().bottom() + 1;
    }
    layoutCard(y);
}

#include "moc_AlertLabelView.cpp"
