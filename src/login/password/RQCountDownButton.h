#pragma once

#include "RQBaseButton.h"

#include <functional>

// A button that counts seconds down after a code was sent. Its one-second tick runs on the
// security clock, so tests move it by hand.
class RQCountDownButton : public RQBaseButton
{
    Q_OBJECT
public:
    using ChangeBlock = std::function<QString(RQCountDownButton *button, int second)>;
    using FinishedBlock = std::function<QString(RQCountDownButton *button, int totalSecond)>;
    using TouchedBlock = std::function<void(RQCountDownButton *button, qint64 tag)>;

    explicit RQCountDownButton(QWidget *parent = nullptr);
    ~RQCountDownButton() override;

    // The look of every code button: 90 x 30, white "获取验证码" on importantBlueColor.
    static RQCountDownButton *codeButton(QWidget *parent);

    int second() const { return m_second; }
    int totalSecond() const { return m_totalSecond; }
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    bool isCounting() const;

    void addToucheHandler(TouchedBlock block);
    // Counts n seconds; the title is left to the caller until the first tick.
    void startWithSecond(int second);
    void timerStart();
    // Ends a running countdown: the count goes back to its length and the finished title shows.
    void stop();
    // The code countdown of the account screens: disabled and "%ds后重新获取" on ordinaryWeakColor
    // from "60s后重新获取" down, then enabled again as "获取验证码" on importantBlueColor. Without
    // greyAtOnce (the code cell's own button) the look and title change from the first tick on.
    void startCodeCountDown(int seconds = 60, bool greyAtOnce = true);
    void didChange(ChangeBlock block) { m_didChangeBlock = std::move(block); }
    void didFinished(FinishedBlock block) { m_didFinishedBlock = std::move(block); }

private:
    void touched();

    int m_second = 0;
    int m_totalSecond = 0;
    int m_timer = 0;
    qint64 m_tag = 0;
    ChangeBlock m_didChangeBlock;
    FinishedBlock m_didFinishedBlock;
    TouchedBlock m_touchedDownBlock;
};
