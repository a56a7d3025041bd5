#pragma once

// A short sound made by the multimedia module (RQMediaEngine).
class RQSoundPlayer
{
public:
    virtual ~RQSoundPlayer() = default;
    virtual void play() = 0;
};
