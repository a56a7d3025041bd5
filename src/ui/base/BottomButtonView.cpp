#include "BottomButtonView.h"

#include "RQButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"
#include "SeparatorLineView.h"

#include <QLabel>
#include <QResizeEvent>

BottomButtonView::BottomButtonView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("BottomButtonView"));
    const int screenWidth = static_cast<int>(RQScreen::mainScreenBounds().width());
    m_lineView = new SeparatorLineView(QRect(0, 0, screenWidth, 1), this);
    m_button = RQButton::buttonWithStyle(2, this);
    m_button->setObjectName(QStringLiteral("bottomButton"));
    m_button->setGeometry(15, 10, screenWidth - 30, 44);
    m_detailLabel = new QLabel(this);
    m_detailLabel->setObjectName(QStringLiteral("detailLabel"));
    m_detailLabel->setWordWrap(true);
    m_detailLabel->setFont(RQFont::UIFontSizeOften3());
    QPalette p = m_detailLabel->palette();
    p.setColor(QPalette::WindowText, RQColor::grayTextColor());
    m_detailLabel->setPalette(p);
    m_detailLabel->move(15, 0);
    initilizer();
}

void BottomButtonView::initilizer()
{
    m_deltaYPos = 10;
    setStyle(0);
    updateFrame();
}

void BottomButtonView::setDetailLabelText(const QString &text)
{
    m_detailLabel->setText(text);
    updateFrame();
}

void BottomButtonView::setDeltaYPos(double delta)
{
    m_deltaYPos = delta;
    updateFrame();
}

void BottomButtonView::setStyle(qint64 style)
{
    m_style = style;
    QColor colour = RQColor::whiteColor();
    if (style == 2)
        colour = RQColor::lightGrayColor(); // the platform's light grey
    else if (style == 3)
        colour = RQColor::clearColor();
    else if (style == 4)
        colour = RQColor::navigationBarColor();
    setAutoFillBackground(style != 3);
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void BottomButtonView::updateFrame()
{
    const int screenWidth = static_cast<int>(RQScreen::mainScreenBounds().width());
    m_button->move(m_button->x(), static_cast<int>(m_deltaYPos));
    const int labelWidth = screenWidth - 30;
    int labelHeight = 0;
    if (!m_detailLabel->text().isEmpty())
        labelHeight = m_detailLabel->heightForWidth(labelWidth) > 0 ? m_detailLabel->heightForWidth(labelWidth)
                                                                    : m_detailLabel->sizeHint().height();
    m_detailLabel->setGeometry(m_detailLabel->x(), m_button->geometry().bottom() + 1, labelWidth, labelHeight);
    // The space under the content equals the space above the button.
    resize(screenWidth, static_cast<int>(m_deltaYPos) + m_detailLabel->geometry().bottom() + 1);
    m_lineView->resize(screenWidth, 1);
}

void BottomButtonView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int w = width();
    m_button->resize(w - 30, m_button->height());
    m_detailLabel->resize(w - 30, m_detailLabel->height());
    m_lineView->resize(w, 1);
}

#include "moc_BottomButtonView.cpp"
