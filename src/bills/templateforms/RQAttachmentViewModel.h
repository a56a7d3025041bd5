#pragma once

#include "BaseViewModel.h"

// The row of a bill's image attachments (cell type 1) or file attachments (cell type 2).
class RQAttachmentViewModel : public BaseViewModel
{
public:
    using BaseViewModel::BaseViewModel;

    // 1: the images can only be looked at; 0: they can be changed.
    quint32 type = 0;
    bool isEdit = false;
    bool isMore = false;
};
