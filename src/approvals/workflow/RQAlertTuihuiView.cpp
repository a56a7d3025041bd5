#include "RQAlertTuihuiView.h"

#include "PlaceholderTextView.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQProgressHUB.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextLayout>

namespace {
constexpr int kTuihuiDialogWidth = 300;
constexpr int kTuihuiDialogHeight = 280;
} // namespace

RQAlertTuihuiView::RQAlertTuihuiView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("alertTuihuiView"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_titleLabel = new QLabel(QStringLiteral("退回"), this);
    m_titleLabel->setObjectName(QStringLiteral("tuihuiTitleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(RQFont::UIBoldFontOfSize(16));

    auto typeButton = [this](const QString &name, const QString &title) {
        auto *button = new RQBaseButton(this);
        button->setObjectName(name);
        button->setTitle(QStringLiteral("○ ") + title);
        button->setTitle(QStringLiteral("● ") + title, RQBaseButton::Selected);
        button->setTitleColor(RQColor::ordinaryDeepColor());
        button->setTitleColor(RQColor::blueFillColor(), RQBaseButton::Selected);
        button->setTitleFont(RQFont::UIFontOfSize(14));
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

    auto actionButton = [this](const QString &name, const QString &title, const QColor &color) {
        auto *button = new RQBaseButton(this);
        button->setObjectName(name);
        button->setTitle(title);
        button->setTitleColor(color);
        button->setTitleFont(RQFont::UIFontOfSize(16));
        return button;
    };
    m_cancelButton = actionButton(QStringLiteral("tuihuiCancelButton"), QStringLiteral("取消"), RQColor::ordinaryDeepColor());
    m_okButton = actionButton(QStringLiteral("tuihuiOkButton"), QStringLiteral("确定"), RQColor::blueFillColor());
    connect(m_cancelButton, &QAbstractButton::clicked, this, [this] { pressCancelButton(); });
    connect(m_okButton, &QAbstractButton::clicked, this, [this] { pressOKButton(); });

    setText(QString(), 100);
    resize(kTuihuiDialogWidth, kTuihuiDialogHeight);
}

RQAlertTuihuiView *RQAlertTuihuiView::showWithBlock(Block block)
{
    auto *view = new RQAlertTuihuiView();
    view->m_block = std::move(block);
    auto *container = new RQAlertView();
    container->setContainerView(view);
    view->m_alertView = container;
    container->showInView(nullptr);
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
    if (m_alertView)
        m_alertView->close();
    if (block)
        block(stepByStep, comment);
}

void RQAlertTuihuiView::pressCancelButton()
{
    if (m_alertView)
        m_alertView->close();
}

void RQAlertTuihuiView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int w = width();
    m_titleLabel->setGeometry(0, 12, w, 24);
    m_zhujiTuihuiButton->setGeometry(20, 48, (w - 40) / 2, 30);
    m_zhituiButton->setGeometry(20 + (w - 40) / 2, 48, (w - 40) / 2, 30);
    m_textView->setGeometry(20, 88, w - 40, 110);
    m_textCountLabel->setGeometry(20, 200, w - 40, 20);
    m_cancelButton->setGeometry(0, height() - 48, w / 2, 48);
    m_okButton->setGeometry(w / 2, height() - 48, w - w / 2, 48);
}

void RQAlertTuihuiView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(path, Qt::white);
    painter.setPen(RQColor::separatorColor());
    painter.drawLine(0, height() - 48, width(), height() - 48);
    painter.drawLine(width() / 2, height() - 48, width() / 2, height());
}

#include "moc_RQAlertTuihuiView.cpp"
