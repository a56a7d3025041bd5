#include "FontConfigurationGate.h"

#include "LaunchSideThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <mutex>

namespace {

std::atomic<LaunchSideThread *> g_heldSetUp{nullptr};
std::atomic<bool> g_callerWaiting{false};
std::mutex g_passing;
// fontconfig's own calls do not come back through the entries below today; should a version's
// do, its set-up must not wait for itself.
thread_local bool t_settingUp = false;

void pass()
{
    if (t_settingUp || !g_heldSetUp.load(std::memory_order_acquire))
        return;
    const std::lock_guard<std::mutex> lock(g_passing);
    if (LaunchSideThread *setUp = g_heldSetUp.load(std::memory_order_acquire)) {
        g_callerWaiting.store(true, std::memory_order_release);
        setUp->wait();
        g_heldSetUp.store(nullptr, std::memory_order_release);
        g_callerWaiting.store(false, std::memory_order_release);
    }
}

// The library's own definition, the next one after this executable's.
template <typename Function>
Function libraryEntry(const char *name)
{
    void *entry = dlsym(RTLD_NEXT, name);
    if (!entry) {
        std::fprintf(stderr, "fontconfig has no entry %s\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(entry);
}

template <auto Entry, typename... Arguments>
auto heldCall(const char *name, Arguments... arguments)
{
    pass();
    static const auto entry = libraryEntry<decltype(Entry)>(name);
    return entry(arguments...);
}

} // namespace

void FontConfigurationGate::hold(LaunchSideThread *thread)
{
    g_heldSetUp.store(thread, std::memory_order_release);
}

void FontConfigurationGate::open()
{
    pass();
}

void FontConfigurationGate::setUp()
{
    t_settingUp = true;
    static const auto init = libraryEntry<FcBool (*)()>("FcInit");
    init();
    t_settingUp = false;
}

bool FontConfigurationGate::hasWaitingCaller()
{
    return g_callerWaiting.load(std::memory_order_acquire);
}

// The entries of fontconfig that read its configuration, as Qt's font database calls them.
// Exported by the executable (see the library's link options), so Qt's calls come here first.
extern "C" {

FcBool FcInit(void)
{
    return heldCall<&FcInit>("FcInit");
}

FcConfig *FcConfigGetCurrent(void)
{
    return heldCall<&FcConfigGetCurrent>("FcConfigGetCurrent");
}

FcFontSet *FcConfigGetFonts(FcConfig *config, FcSetName set)
{
    return heldCall<&FcConfigGetFonts>("FcConfigGetFonts", config, set);
}

FcBool FcConfigSubstitute(FcConfig *config, FcPattern *pattern, FcMatchKind kind)
{
    return heldCall<&FcConfigSubstitute>("FcConfigSubstitute", config, pattern, kind);
}

FcBool FcConfigAppFontAddFile(FcConfig *config, const FcChar8 *file)
{
    return heldCall<&FcConfigAppFontAddFile>("FcConfigAppFontAddFile", config, file);
}

void FcConfigAppFontClear(FcConfig *config)
{
    heldCall<&FcConfigAppFontClear>("FcConfigAppFontClear", config);
}

FcFontSet *FcFontList(FcConfig *config, FcPattern *pattern, FcObjectSet *objects)
{
    return heldCall<&FcFontList>("FcFontList", config, pattern, objects);
}

FcPattern *FcFontMatch(FcConfig *config, FcPattern *pattern, FcResult *result)
{
    return heldCall<&FcFontMatch>("FcFontMatch", config, pattern, result);
}

FcFontSet *FcFontSort(FcConfig *config, FcPattern *pattern, FcBool trim, FcCharSet **coverage, FcResult *result)
{
    return heldCall<&FcFontSort>("FcFontSort", config, pattern, trim, coverage, result);
}

} // extern "C"
