#pragma once

#include <QByteArray>

// A train list reply of 300 trains, as the demo back end writes one (its timetables of several
// city pairs over a few days put together), made once.
const QByteArray &trainListReply();
