#pragma once

class LaunchSideThread;

// fontconfig's set-up (some hundred configuration files) runs on a side thread from the
// launch's first moment. The main thread goes on building the first screen meanwhile and waits
// only where something first asks fontconfig: this executable defines fontconfig's entries
// that need its configuration (those Qt's font database calls), each waiting here for the
// set-up before it calls the library's own. A caller that came earlier would otherwise read
// the configuration a second time, beside the side thread.
//
// Only an executable links this (its entries must be the process's first definitions); the
// library that holds it exports them.
class FontConfigurationGate
{
public:
    // From now on fontconfig's first use waits until `thread` has ended its work.
    static void hold(LaunchSideThread *thread);
    // Waits for the held set-up now; afterwards nothing is held. Nothing held: returns at once.
    static void open();
    // fontconfig's own set-up, on the library's entry: the side thread's work, never held.
    static void setUp();
    // Whether a caller waits for the set-up at this moment.
    static bool hasWaitingCaller();
};
