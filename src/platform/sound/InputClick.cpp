#include "InputClick.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

std::function<void()> &inputClickPlayer()
{
    static std::function<void()> player;
    return player;
}

void playInputClickSound()
{
    // Looked up once: asking the sound system on every key would cost more than the click.
    static const bool hasOutput = !QMediaDevices::audioOutputs().isEmpty();
    if (!hasOutput)
        return;
    static QPointer<QSoundEffect> effect;
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc:/sounds/keyboard_click.wav")));
        effect->setVolume(0.5f);
    }
    effect->play();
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
