#include "FontConfigurationGate.h"

#include "LaunchSideThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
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

// The library's own definition, the next one after this executable's; none when no library of
// the process has one.
void *libraryEntry(const char *name)
{
    return dlsym(RTLD_NEXT, name);
}

// The entries below, looked up by the set-up before it starts: a lookup waits for any library
// being loaded meanwhile (the crypto module loads beside the home page's first text).
constexpr const char *kEntryNames[] = {"FcInit",     "FcConfigGetCurrent", "FcConfigGetFonts",
                                       "FcConfigSubstitute", "FcConfigAppFontAddFile", "FcConfigAppFontClear",
                                       "FcFontList", "FcFontMatch",        "FcFontSort"};
constexpr int kEntryCount = int(std::size(kEntryNames));
std::atomic<void *> g_entries[kEntryCount] = {};

int entryIndex(const char *name)
{
    for (int i = 0; i < kEntryCount; ++i) {
        if (std::strcmp(kEntryNames[i], name) == 0)
            return i;
    }
    return -1;
}

void *entryNamed(const char *name)
{
    const int index = entryIndex(name);
    void *entry = index >= 0 ? g_entries[index].load(std::memory_order_acquire) : nullptr;
    if (!entry) {
        entry = libraryEntry(name);
        if (entry && index >= 0)
            g_entries[index].store(entry, std::memory_order_release);
    }
    return entry;
}

// An entry a caller asks for: the caller links fontconfig, so the library is there.
void *calledEntry(const char *name)
{
    void *entry = entryNamed(name);
    if (!entry) {
        std::fprintf(stderr, "fontconfig has no entry %s\n", name);
        std::abort();
    }
    return entry;
}

template <auto Entry, typename... Arguments>
auto heldCall(const char *name, Arguments... arguments)
{
    pass();
    static const auto entry = reinterpret_cast<decltype(Entry)>(calledEntry(name));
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
    // The executable does not link fontconfig itself: Qt's libraries bring it. Without it
    // there is nothing to set up.
    t_settingUp = true;
    for (const char *name : kEntryNames)
        entryNamed(name);
    if (void *init = entryNamed("FcInit"))
        reinterpret_cast<FcBool (*)()>(init)();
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
