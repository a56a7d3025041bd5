#include "RQStatusBar.h"

namespace {
bool g_hidden = false;
}

bool RQStatusBar::isHidden()
{
    return g_hidden;
}

void RQStatusBar::setHidden(bool hidden)
{
    g_hidden = hidden;
}

int RQStatusBar::height()
{
    return g_hidden ? 0 : kHeight;
}
