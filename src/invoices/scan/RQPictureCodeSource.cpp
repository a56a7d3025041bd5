#include "RQPictureCodeSource.h"

#include "AttachmentCell.h"
#include "RQProgressHUB.h"
#include "RQQRCodeDecoder.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

void RQPictureCodeSource::chooseFrom(QWidget *parent)
{
    if (!m_running || m_busy)
        return;
    const QStringList files = AttachmentCell::pickAlbumFiles(parent, 1);
    if (!files.isEmpty())
        readPictureFile(files.first());
}

void RQPictureCodeSource::readPictureFile(const QString &file)
{
    if (!m_running || m_busy)
        return;
    m_busy = true;
    RQProgressHUB::showLoadingWithText(QString());
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        const QString text = watcher->result();
        watcher->deleteLater();
        m_busy = false;
        RQProgressHUB::dismiss();
        if (!m_running)
            return;
        if (text.isEmpty()) {
            RQProgressHUB::showWithText(kNoCodeText);
            return;
        }
        emit codeRead(text, {});
    });
    watcher->setFuture(QtConcurrent::run([file, kinds = codeKinds()] {
        return RQQRCodeDecoder::stringOfKindsFromImage(QImage(file), kinds, nullptr);
    }));
}

#include "moc_RQPictureCodeSource.cpp"
