#pragma once

class RQOtherAttachmentView;

// Whoever lists a bill's files hears a tap on one of them.
class RQOtherAttachmentViewDelegate
{
public:
    virtual ~RQOtherAttachmentViewDelegate() = default;
    virtual void didClickOtherAttachmentView(RQOtherAttachmentView *view) = 0;
};
