// fontconfig's first use waits for the set-up begun beside the launch, whoever calls it; the
// set-up itself is not held, and once passed the gate holds nobody.
#include "FontConfigurationGate.h"
#include "LaunchSideThread.h"
#include "LoaderHolder.h"

#include <atomic>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <thread>

namespace {

// Whether the process finds `name` in this executable first, as Qt's libraries then do.
bool foundInThisExecutableFirst(const char *name)
{
    Dl_info entry{};
    Dl_info executable{};
    void *address = dlsym(RTLD_DEFAULT, name);
    return address && dladdr(address, &entry) && dladdr(reinterpret_cast<void *>(&foundInThisExecutableFirst), &executable)
           && entry.dli_fbase == executable.dli_fbase;
}

} // namespace

// The entries Qt's font database calls before any text reads the configuration: were one of
// them the library's own, its first call would read the configuration a second time.
TEST(FontConfigurationGate, TheEntriesThatReadTheConfigurationAreTheExecutablesOwn)
{
    for (const char *name : {"FcInit", "FcConfigGetCurrent", "FcConfigGetFonts", "FcConfigSubstitute",
                             "FcConfigAppFontAddFile", "FcConfigAppFontClear", "FcFontList", "FcFontMatch", "FcFontSort"})
        EXPECT_TRUE(foundInThisExecutableFirst(name)) << name;
}

TEST(FontConfigurationGate, TheFirstCallerWaitsUntilTheSetUpHasEnded)
{
    std::atomic<bool> callerWasWaiting{false};
    std::atomic<bool> setUpEnded{false};
    LaunchSideThread setUp([&] {
        // Bounded by turns, not by time: a gate that holds nobody fails the test, not hangs it.
        for (long turn = 0; turn < 20000000 && !FontConfigurationGate::hasWaitingCaller(); ++turn)
            sched_yield();
        callerWasWaiting = FontConfigurationGate::hasWaitingCaller();
        FontConfigurationGate::setUp();
        setUpEnded = true;
    });
    FontConfigurationGate::hold(&setUp);

    FcConfig *configuration = FcConfigGetCurrent();
    EXPECT_TRUE(setUpEnded);
    EXPECT_TRUE(callerWasWaiting);
    EXPECT_NE(configuration, nullptr);
    EXPECT_FALSE(FontConfigurationGate::hasWaitingCaller());

    // Passed once: the next callers go straight through to the library.
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    ASSERT_NE(fonts, nullptr);
    FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FontConfigurationGate::open();
}

// A caller finds fontconfig's own entries looked up by the set-up: a lookup would wait for any
// library being loaded meanwhile, as the crypto module is beside the home page's first text.
TEST(FontConfigurationGate, ACallDoesNotWaitForALibraryBeingLoaded)
{
    FontConfigurationGate::setUp();
    LoaderHolder loading;
    ASSERT_TRUE(loading.isHolding());
    std::atomic<bool> answered{false};
    std::thread caller([&] {
        FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("sans"));
        FcResult result = FcResultNoMatch;
        FcFontSet *fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        if (fonts)
            FcFontSetDestroy(fonts);
        FcPatternDestroy(pattern);
        answered = true;
    });
    // Bounded by turns, not by time: a call that waits fails the test instead of hanging it.
    for (long turn = 0; turn < 20000000 && !answered; ++turn)
        sched_yield();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(loading.release());
    caller.join();
}
