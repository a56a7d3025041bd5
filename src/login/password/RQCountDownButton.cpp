#include "RQCountDownButton.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQSecurityClock.h"

RQCountDownButton::RQCountDownButton(QWidget *parent) : RQBaseButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] { touched(); });
}

RQCountDownButton::~RQCountDownButton()
{
    RQSecurityClock::stop(m_timer);
}

RQCountDownButton *RQCountDownButton::codeButton(QWidget *parent)
{
    auto *button = new RQCountDownButton(parent);
    button->setObjectName(QStringLiteral("codeBtn"));
    button->setGeometry(0, 0, 90, 30);
    button->setTitleFont(RQFont::systemFontOfSize(12));
    button->setCornerRadius(5);
    button->setMasksToBounds(true);
    button->setTitle(QStringLiteral("获取验证码"));
    button->setTitleColor(RQColor::whiteColor());
    button->setFillColor(RQColor::importantBlueColor());
    button->show();
    return button;
}

bool RQCountDownButton::isCounting() const
{
    return RQSecurityClock::isRunning(m_timer);
}

void RQCountDownButton::addToucheHandler(TouchedBlock block)
{
    m_touchedDownBlock = std::move(block);
}

void RQCountDownButton::touched()
{
    if (m_touchedDownBlock)
        m_touchedDownBlock(this, m_tag);
}

void RQCountDownButton::startWithSecond(int second)
{
    RQSecurityClock::stop(m_timer);
    m_totalSecond = second;
    m_second = second;
    m_timer = RQSecurityClock::startRepeating(this, 1000, [this] { timerStart(); });
}

void RQCountDownButton::timerStart()
{
    if (m_second != 1) {
        --m_second;
        setTitle(m_didChangeBlock ? m_didChangeBlock(this, m_second) : QStringLiteral("%1秒").arg(m_second));
        return;
    }
    stop();
}

void RQCountDownButton::stop()
{
    if (!isCounting())
        return;
    RQSecurityClock::stop(m_timer);
    m_timer = 0;
    m_second = m_totalSecond;
    setTitle(m_didFinishedBlock ? m_didFinishedBlock(this, m_totalSecond) : QStringLiteral("重新获取"));
}

void RQCountDownButton::startCodeCountDown(int seconds, bool greyAtOnce)
{
    if (greyAtOnce) {
        setFillColor(RQColor::ordinaryWeakColor());
        setEnabled(false);
        setTitle(QStringLiteral("%1s后重新获取").arg(seconds));
    }
    didChange([](RQCountDownButton *button, int second) {
        button->setFillColor(RQColor::ordinaryWeakColor());
        button->setTitleFont(RQFont::systemFontOfSize(12));
        button->setTitleColor(RQColor::whiteColor());
        button->setTitleNumberOfLines(0);
        button->setEnabled(second < 1);
        return QStringLiteral("%1s后重新获取").arg(second);
    });
    didFinished([](RQCountDownButton *button, int) {
        button->setEnabled(true);
        button->setFillColor(RQColor::importantBlueColor());
        button->setTitleColor(RQColor::whiteColor());
        return QStringLiteral("获取验证码");
    });
    startWithSecond(seconds);
}

#include "moc_RQCountDownButton.cpp"
