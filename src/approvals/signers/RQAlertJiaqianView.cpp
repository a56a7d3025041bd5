#include "RQAlertJiaqianView.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

RQAlertJiaqianView::RQAlertJiaqianView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("alertJiaqianView"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_titleLabel = new QLabel(QStringLiteral("加签"), this);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(RQFont::UIBoldFontOfSize(16));
    m_approverTextLabel = new QLabel(this);
    m_approverTextLabel->setObjectName(QStringLiteral("approverTextLabel"));
    m_approverTextLabel->setWordWrap(true);
    m_approverTextLabel->setFont(RQFont::UIFontOfSize(14));
    m_approverTextLabel->setStyleSheet(QStringLiteral("color: rgb(230, 70, 60);"));
    m_lineView = new QWidget(this);
    m_lineView->setObjectName(QStringLiteral("approverLineView"));
    m_lineView->setStyleSheet(QStringLiteral("background: %1;").arg(RQColor::separatorColor().name()));

    auto choiceButton = [this](const QString &name, const QString &title) {
        auto *button = new RQBaseButton(this);
        button->setObjectName(name);
        button->setTitle(QStringLiteral("○ ") + title);
        button->setTitle(QStringLiteral("● ") + title, RQBaseButton::Selected);
        button->setTitleColor(RQColor::ordinaryDeepColor());
        button->setTitleColor(RQColor::blueFillColor(), RQBaseButton::Selected);
        button->setTitleFont(RQFont::UIFontOfSize(14));
        connect(button, &QAbstractButton::clicked, this, [this, button] { pressChoiceButton(button); });
        return button;
    };
    m_ownPersonButton = choiceButton(QStringLiteral("ownPersonButton"), QStringLiteral("本人"));
    m_nextPersonButton = choiceButton(QStringLiteral("nextPersonButton"), QStringLiteral("下一环节"));
    // The flow comes back to the approver unless told otherwise.
    m_ownPersonButton->setSelected(true);

    m_addCommomButton = new RQBaseButton(this);
    m_addCommomButton->setObjectName(QStringLiteral("addCommomButton"));
    m_addCommomButton->setTitle(QStringLiteral("☐ 添加为常用加签人"));
    m_addCommomButton->setTitle(QStringLiteral("☑ 添加为常用加签人"), RQBaseButton::Selected);
    m_addCommomButton->setTitleColor(RQColor::ordinaryDeepColor());
    m_addCommomButton->setTitleFont(RQFont::UIFontOfSize(14));
    connect(m_addCommomButton, &QAbstractButton::clicked, this, [this] { pressAddCommonButton(); });

    auto actionButton = [this](const QString &name, const QString &title, const QColor &color) {
        auto *button = new RQBaseButton(this);
        button->setObjectName(name);
        button->setTitle(title);
        button->setTitleColor(color);
        button->setTitleFont(RQFont::UIFontOfSize(16));
        return button;
    };
    m_cancelButton = actionButton(QStringLiteral("jiaqianCancelButton"), QStringLiteral("取消"), RQColor::ordinaryDeepColor());
    m_okButton = actionButton(QStringLiteral("jiaqianOkButton"), QStringLiteral("确定"), RQColor::blueFillColor());
    connect(m_cancelButton, &QAbstractButton::clicked, this, [this] { pressCancelButton(); });
    connect(m_okButton, &QAbstractButton::clicked, this, [this] { pressOKButton(); });
    resize(int(RQScreen::mainScreenBounds().width() * 0.9), kBaseHeight);
}

void RQAlertJiaqianView::layoutApproverText()
{
    const bool hasText = !m_approverText.isEmpty();
    m_approverTextLabel->setVisible(hasText);
    m_lineView->setVisible(hasText);
    m_approverTextLabel->setText(m_approverText);
    const int textWidth = int(RQScreen::mainScreenBounds().width() * 0.9) - 40;
    m_textHeight = hasText ? m_approverTextLabel->heightForWidth(textWidth) : 0;
    resize(int(RQScreen::mainScreenBounds().width() * 0.9), kBaseHeight - 20 + (hasText ? m_textHeight + 10 : 0));
}

void RQAlertJiaqianView::showWithBlock(Block block)
{
    m_block = std::move(block);
    layoutApproverText();
    auto *container = new RQAlertView();
    container->setContainerView(this);
    m_alertView = container;
    container->showInView(nullptr);
}

void RQAlertJiaqianView::pressChoiceButton(RQBaseButton *button)
{
    if (!button)
        return;
    button->setSelected(!button->isSelected());
    RQBaseButton *other = button == m_ownPersonButton ? m_nextPersonButton : m_ownPersonButton;
    other->setSelected(!button->isSelected());
}

void RQAlertJiaqianView::pressAddCommonButton()
{
    m_addCommomButton->setSelected(!m_addCommomButton->isSelected());
}

void RQAlertJiaqianView::pressOKButton()
{
    const Block block = m_block;
    const bool backToMe = m_ownPersonButton->isSelected();
    const bool addCommon = m_addCommomButton->isSelected();
    if (m_alertView)
        m_alertView->close();
    if (block)
        block(backToMe, addCommon);
}

void RQAlertJiaqianView::pressCancelButton()
{
    if (m_alertView)
        m_alertView->close();
}

void RQAlertJiaqianView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int w = width();
    int y = 12;
    m_titleLabel->setGeometry(0, y, w, 24);
    y += 34;
    if (m_approverTextLabel->isVisible()) {
        m_approverTextLabel->setGeometry(20, y, w - 40, m_textHeight);
        y += m_textHeight + 10;
        m_lineView->setGeometry(20, y - 5, w - 40, 1);
    }
    m_ownPersonButton->setGeometry(20, y, (w - 40) / 2, 36);
    m_nextPersonButton->setGeometry(20 + (w - 40) / 2, y, (w - 40) / 2, 36);
    m_addCommomButton->setGeometry(20, y + 46, w - 40, 36);
    m_cancelButton->setGeometry(0, height() - 48, w / 2, 48);
    m_okButton->setGeometry(w / 2, height() - 48, w - w / 2, 48);
}

void RQAlertJiaqianView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, Qt::white);
    painter.fillRect(0, height() - 49, width(), 1, RQColor::separatorColor());
    painter.fillRect(width() / 2, height() - 48, 1, 48, RQColor::separatorColor());
}

#include "moc_RQAlertJiaqianView.cpp"
