#include "FwSoundHelper.h"

#include "RQMediaEngine.h"
#include "RQMediaModule.h"
#include "RQSoundPlayer.h"

#include <QCoreApplication>
#include <QFile>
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
        // A file that is missing or no sound is not kept: the next call tries it again.
        if (!isSoundFile(url))
            return;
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

bool FwSoundHelper::isSoundFile(const QString &url)
{
    const QUrl address(url);
    QString path;
    if (address.scheme() == QLatin1String("qrc"))
        path = QLatin1Char(':') + address.path();
    else if (address.isLocalFile())
        path = address.toLocalFile();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // What Qt's sound effects play: a RIFF file of the WAVE kind.
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8) == "WAVE";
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
