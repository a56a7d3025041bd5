#include "InputClick.h"

#include "RQMediaEngine.h"
#include "RQMediaModule.h"
#include "RQSoundPlayer.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

std::function<void()> &inputClickPlayer()
{
    static std::function<void()> player;
    return player;
}

void playInputClickSound()
{
    // Made on the first click, with the multimedia module; looked up once, since asking the
    // sound system on every key would cost more than the click. Without the module or a sound
    // output the keys stay silent.
    static RQSoundPlayer *const click = []() -> RQSoundPlayer * {
        RQMediaEngine *engine = RQMediaModule::engine();
        if (!engine || !engine->hasAudioOutput() || !QCoreApplication::instance())
            return nullptr;
        return engine->createSoundPlayer(QUrl(QStringLiteral("qrc:/sounds/keyboard_click.wav")), 0.5f,
                                         QCoreApplication::instance());
    }();
    if (click)
        click->play();
}

} // namespace

void InputClick::playInputClick()
{
    if (const auto &player = inputClickPlayer())
        player();
    else
        playInputClickSound();
}

void InputClick::setPlayer(std::function<void()> player)
{
    inputClickPlayer() = std::move(player);
}
