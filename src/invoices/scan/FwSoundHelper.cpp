#include "FwSoundHelper.h"

#include "RQMediaEngine.h"
#include "RQMediaModule.h"
#include "RQSoundPlayer.h"

#include <QCoreApplication>
#include <QHash>
#include <QUrl>

namespace {

QHash<QString, RQSoundPlayer *> &soundCache()
{
    static QHash<QString, RQSoundPlayer *> cache;
    return cache;
}

std::function<void(const QString &)> &soundPlayerHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

} // namespace

QString FwSoundHelper::urlOfSoundFile(const QString &fileName, const QString &bundle)
{
    if (fileName.isEmpty())
        return QString();
    const QString folder = bundle.isEmpty() ? kMainBundle : bundle;
    const QString path = folder + QLatin1Char('/') + fileName;
    // A resource path becomes its qrc: address, a file path its file: address.
    if (path.startsWith(QLatin1Char(':')))
        return QStringLiteral("qrc") + path;
    return QUrl::fromLocalFile(path).toString();
}

void FwSoundHelper::playSoundFromFile(const QString &fileName, const QString &bundle, bool asAlert)
{
    playSoundFromURL(urlOfSoundFile(fileName, bundle), asAlert);
}

void FwSoundHelper::playSoundFromURL(const QString &url, bool)
{
    if (url.isEmpty())
        return;
    if (soundPlayerHook()) {
        soundPlayerHook()(url);
        return;
    }
    RQSoundPlayer *player = soundCache().value(url);
    if (!player) {
        RQMediaEngine *engine = RQMediaModule::engine();
        if (!engine || !engine->hasAudioOutput() || !QCoreApplication::instance())
            return;   // tried again next time
        player = engine->createSoundPlayer(QUrl(url), 1.0f, QCoreApplication::instance());
        if (!player)
            return;
        soundCache().insert(url, player);
    }
    player->play();
}

void FwSoundHelper::clearSoundCache()
{
    for (RQSoundPlayer *player : std::as_const(soundCache()))
        delete player;
    soundCache().clear();
}

int FwSoundHelper::cachedSoundCount()
{
    return int(soundCache().size());
}

void FwSoundHelper::setPlayer(std::function<void(const QString &url)> player)
{
    soundPlayerHook() = std::move(player);
}
