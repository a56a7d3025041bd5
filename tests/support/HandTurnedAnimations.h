#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>

// The animations' clock, turned by hand: a test looks at an animation halfway through without
// waiting for it. Installed for the life of the object.
class HandTurnedAnimations : public QAnimationDriver
{
public:
    HandTurnedAnimations() { install(); }
    ~HandTurnedAnimations() override { uninstall(); }
    qint64 elapsed() const override { return m_elapsed; }
    void turn(int ms)
    {
        // Animations started since the last turn join the clock first: starting takes a turn of
        // the event loop and one tick of its own.
        QCoreApplication::processEvents();
        advance();
        QCoreApplication::processEvents();
        m_elapsed += ms;
        advance();
    }

private:
    qint64 m_elapsed = 0;
};
