#pragma once

#include "RQCodeSource.h"

#include <QImage>
#include <QPointer>

// The stand-in for a camera: the user chooses a picture of the code from the album; it is
// decoded on a worker so the screen keeps drawing. A picture without a code says so.
class RQPictureCodeSource : public RQCodeSource
{
    Q_OBJECT
public:
    static inline const QString kNoCodeText = QStringLiteral("未识别到二维码");

    using RQCodeSource::RQCodeSource;

    void start() override { m_running = true; }
    void stop() override { m_running = false; }
    bool needsUserToChoose() const override { return true; }
    void chooseFrom(QWidget *parent) override;
    // Decodes the picture file as a chosen one (also what chooseFrom runs after the dialog).
    void readPictureFile(const QString &file);

private:
    bool m_running = false;
    bool m_busy = false;
};
