#pragma once

#include <QUrl>

class QWidget;

// A video surface made by the multimedia module (RQMediaEngine); its widget belongs to the
// parent it was made in, and the playback goes with it.
class RQVideoPlayback
{
public:
    virtual ~RQVideoPlayback() = default;
    virtual QWidget *widget() = 0;
    // Plays the video, fitted to the surface with its proportions kept.
    virtual void play(const QUrl &source) = 0;
};
