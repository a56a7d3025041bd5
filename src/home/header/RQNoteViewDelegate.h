#pragma once

// The holder of the notice panel, told after the user folded or unfolded it.
class RQNoteViewDelegate
{
public:
    virtual ~RQNoteViewDelegate() = default;
    virtual void noteViewTopClick() = 0;
};
