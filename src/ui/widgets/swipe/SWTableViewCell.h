#pragma once

// The swipe row under the name the feature screens use for it.
#include "NqButton.h"
#include "NqTableViewCell.h"
#include "NqTableViewCellDelegate.h"

using SWTableViewCell = NqTableViewCell;
using SWTableViewCellDelegate = NqTableViewCellDelegate;
using SWButton = NqButton;
