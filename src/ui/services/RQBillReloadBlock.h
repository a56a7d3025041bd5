#pragma once

#include <QMetaType>
#include <QString>
#include <functional>

// What the bill document calls with the name of the action it finished ("billFinish",
// "billDelete", "backFlow", …) just before it closes. Lists hand it over in the screen
// arguments under "reloadCallBack".
using RQBillReloadBlock = std::function<void(const QString &action)>;
Q_DECLARE_METATYPE(RQBillReloadBlock)
