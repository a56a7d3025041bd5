#include "XKeyboardInputAccessoryView.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
QPushButton *barButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    // Tapping the bar must not take the focus from the input it serves.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    button->setFont(RQFont::UIFontSizeOften1());
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void setTitleColor(QPushButton *button, const QColor &color)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    button->setPalette(palette);
}
} // namespace

XKeyboardInputAccessoryView::XKeyboardInputAccessoryView(QWidget *parent) : BaseView(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_previousButton = barButton(QStringLiteral("上一项"), this);
    m_previousButton->setObjectName(QStringLiteral("previousButton"));
    m_nextButton = barButton(QStringLiteral("下一项"), this);
    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    m_placeholderLabel = new QLabel(this);
    m_placeholderLabel->setObjectName(QStringLiteral("placeholderLabel"));
    m_placeholderLabel->setFont(RQFont::UIFontSizeOften3());
    m_placeholderLabel->setAlignment(Qt::AlignCenter);
    QPalette labelPalette = m_placeholderLabel->palette();
    labelPalette.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_placeholderLabel->setPalette(labelPalette);
    m_rightButton = barButton(QStringLiteral("完成"), this);
    m_rightButton->setObjectName(QStringLiteral("rightButton"));
    for (QPushButton *button : {m_previousButton, m_nextButton, m_rightButton})
        setTitleColor(button, RQColor::importantBlackColor());

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);
    row->addWidget(m_previousButton);
    row->addWidget(m_nextButton);
    row->addWidget(m_placeholderLabel, 1);
    row->addWidget(m_rightButton);

    m_previousButton->hide();
    m_nextButton->hide();
    m_placeholderLabel->hide();
    resize(int(RQScreen::mainScreenBounds().width()), kHeight);
}

XKeyboardInputAccessoryView *XKeyboardInputAccessoryView::defaultKeyboardInputAccessoryView()
{
    auto *bar = BaseView::xibView<XKeyboardInputAccessoryView>();
    bar->addRightButtonDismissKeyboardAction();
    setTitleColor(bar->m_rightButton, RQColor::navigationBarDarkColor());
    return bar;
}

QSize XKeyboardInputAccessoryView::sizeHint() const
{
    return QSize(int(RQScreen::mainScreenBounds().width()), kHeight);
}

void XKeyboardInputAccessoryView::addRightButtonDismissKeyboardAction()
{
    connect(m_rightButton, &QPushButton::clicked, this, &XKeyboardInputAccessoryView::dismissKeyboard);
}

void XKeyboardInputAccessoryView::resetCompelteButtonWithTarget(QObject *context, std::function<void()> action)
{
    disconnect(m_rightButton, &QPushButton::clicked, nullptr, nullptr);
    if (context && action)
        connect(m_rightButton, &QPushButton::clicked, context, [action] { action(); });
}

void XKeyboardInputAccessoryView::dismissKeyboard()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

void XKeyboardInputAccessoryView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), RQColor::weakWeakColor());
    painter.fillRect(QRect(0, 0, width(), 1), RQColor::separatorColor());
}

#include "moc_XKeyboardInputAccessoryView.cpp"
