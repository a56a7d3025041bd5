#include "RQAlertTuihuiView.h"

#include "PlaceholderTextView.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQProgressHUB.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextLayout>

namespace {
constexpr int kTuihuiDialogWidth = 300;
constexpr int kTuihuiDialogHeight = 280;
} // namespace

RQAlertTuihuiView::RQAlertTuihuiView(QWidget *parent) : RQDialogCardView(QStringLiteral("退回"), 10, parent)
{
    setObjectName(QStringLiteral("alertTuihuiView"));
    titleLabel()->setObjectName(QStringLiteral("tuihuiTitleLabel"));

    auto typeButton = [this](const QString &name, const QString &title) {
        RQBaseButton *button = makeChoiceButton(name, title);
        connect(button, &QAbstractButton::clicked, this, [this, button] { pressTypeButton(button); });
        return button;
    };
    m_zhujiTuihuiButton = typeButton(QStringLiteral("zhujiTuihuiButton"), QStringLiteral("逐级审批"));
    m_zhituiButton = typeButton(QStringLiteral("zhituiButton"), QStringLiteral("直送至我"));
    // Step by step is the mode a return starts with.
    m_zhujiTuihuiButton->setSelected(true);

    m_textView = new PlaceholderTextView(this);
    m_textView->setObjectName(QStringLiteral("tuihuiTextView"));
    m_textView->setFont(RQFont::UIFontOfSize(14));
    m_textView->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; }").arg(RQColor::separatorColor().name()));
    connect(m_textView, &QPlainTextEdit::textChanged, this, [this] { textViewDidChange(); });

    m_textCountLabel = new QLabel(this);
    m_textCountLabel->setObjectName(QStringLiteral("tuihuiTextCountLabel"));
    m_textCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_textCountLabel->setFont(RQFont::UIFontOfSize(12));

    addActionButtons(QStringLiteral("tuihuiCancelButton"), QStringLiteral("tuihuiOkButton"));

    setText(QString(), 100);
    resize(kTuihuiDialogWidth, kTuihuiDialogHeight);
}

RQAlertTuihuiView *RQAlertTuihuiView::showWithBlock(Block block)
{
    auto *view = new RQAlertTuihuiView();
    view->m_block = std::move(block);
    view->showInAlertView();
    return view;
}

void RQAlertTuihuiView::setText(const QString &text, quint64 maxTextCount)
{
    m_maxTextCount = maxTextCount;
    m_textView->setPlaceholder(QStringLiteral("请填写退回意见，%1字以内").arg(maxTextCount));
    m_textView->setText(text);
    textViewDidChange();
}

void RQAlertTuihuiView::textViewDidChange()
{
    // Count only once a composition is finished, as the user sees the text.
    const QTextLayout *layout = m_textView->textCursor().block().layout();
    if (layout && !layout->preeditAreaText().isEmpty())
        return;
    const qsizetype length = m_textView->text().size();
    m_textCountLabel->setText(QStringLiteral("%1/%2").arg(length).arg(m_maxTextCount));
    QPalette p = m_textCountLabel->palette();
    p.setColor(QPalette::WindowText, m_maxTextCount != 0 && quint64(length) > m_maxTextCount ? QColor(Qt::red)
                                                                                              : QColor(Qt::darkGray));
    m_textCountLabel->setPalette(p);
}

void RQAlertTuihuiView::pressTypeButton(RQBaseButton *button)
{
    if (!button || button->isSelected())
        return;
    m_zhujiTuihuiButton->setSelected(button == m_zhujiTuihuiButton);
    m_zhituiButton->setSelected(button == m_zhituiButton);
}

void RQAlertTuihuiView::pressOKButton()
{
    const QString comment = m_textView->text();
    if (comment.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请填写退回意见"));
        return;
    }
    if (m_maxTextCount != 0 && quint64(comment.size()) > m_maxTextCount) {
        RQProgressHUB::showWithText(QStringLiteral("退回意见不能超过%1字").arg(m_maxTextCount));
        return;
    }
    const Block block = m_block;
    const bool stepByStep = !m_zhituiButton->isSelected();
    closeAlertView();
    if (block)
        block(stepByStep, comment);
}

void RQAlertTuihuiView::resizeEvent(QResizeEvent *event)
{
    RQDialogCardView::resizeEvent(event);
    layoutTitleAndActions();
    const int w = width();
    m_zhujiTuihuiButton->setGeometry(20, 48, (w - 40) / 2, 30);
    m_zhituiButton->setGeometry(20 + (w - 40) / 2, 48, (w - 40) / 2, 30);
    m_textView->setGeometry(20, 88, w - 40, 110);
    m_textCountLabel->setGeometry(20, 200, w - 40, 20);
}

#include "moc_RQAlertTuihuiView.cpp"
