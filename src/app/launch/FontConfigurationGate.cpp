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

// The entries below, each looked up by the set-up before it starts: a lookup waits for any
// library being loaded meanwhile (the crypto module loads beside the home page's first text).
enum Entry { Init, ConfigGetCurrent, ConfigGetFonts, ConfigSubstitute, ConfigAppFontAddFile, ConfigAppFontClear,
             FontList, FontMatch, FontSort, EntryCount };
constexpr const char *kEntryNames[EntryCount] = {"FcInit",         "FcConfigGetCurrent",     "FcConfigGetFonts",
                                                 "FcConfigSubstitute", "FcConfigAppFontAddFile", "FcConfigAppFontClear",
                                                 "FcFontList",     "FcFontMatch",            "FcFontSort"};
std::atomic<void *> g_entries[EntryCount] = {};

// The library's own definition, the next one after this executable's; none when no library of
// the process has one.
void *libraryEntry(Entry entry)
{
    void *found = g_entries[entry].load(std::memory_order_acquire);
    if (!found) {
        found = dlsym(RTLD_NEXT, kEntryNames[entry]);
        g_entries[entry].store(found, std::memory_order_release);
    }
    return found;
}

template <auto Function, Entry entry, typename... Arguments>
auto heldCall(Arguments... arguments)
{
    pass();
    // A caller links fontconfig, so the library is there.
    void *found = libraryEntry(entry);
    if (!found) {
        std::fprintf(stderr, "fontconfig has no entry %s\n", kEntryNames[entry]);
        std::abort();
    }
    return reinterpret_cast<decltype(Function)>(found)(arguments...);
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
    for (int entry = 0; entry < EntryCount; ++entry)
        libraryEntry(Entry(entry));
    if (void *init = libraryEntry(Init))
        reinterpret_cast<FcBool (*)()>(init)();
    t_settingUp = false;
}

bool FontConfigurationGate::hasWaitingCaller()
{
    return g_callerWaiting.load(std::memory_order_acquire);
}

// The entries of fontconfig that read its configuration, as Qt's font database calls them.
// The executable exports them, as Qt's libraries ask for these names, so Qt's calls come here first.
extern "C" {

FcBool FcInit(void)
{
    return heldCall<&FcInit, Init>();
}

FcConfig *FcConfigGetCurrent(void)
{
    return heldCall<&FcConfigGetCurrent, ConfigGetCurrent>();
}

FcFontSet *FcConfigGetFonts(FcConfig *config, FcSetName set)
{
    return heldCall<&FcConfigGetFonts, ConfigGetFonts>(config, set);
}

FcBool FcConfigSubstitute(FcConfig *config, FcPattern *pattern, FcMatchKind kind)
{
    return heldCall<&FcConfigSubstitute, ConfigSubstitute>(config, pattern, kind);
}

FcBool FcConfigAppFontAddFile(FcConfig *config, const FcChar8 *file)
{
    return heldCall<&FcConfigAppFontAddFile, ConfigAppFontAddFile>(config, file);
}

void FcConfigAppFontClear(FcConfig *config)
{
    heldCall<&FcConfigAppFontClear, ConfigAppFontClear>(config);
}

FcFontSet *FcFontList(FcConfig *config, FcPattern *pattern, FcObjectSet *objects)
{
    return heldCall<&FcFontList, FontList>(config, pattern, objects);
}

FcPattern *FcFontMatch(FcConfig *config, FcPattern *pattern, FcResult *result)
{
    return heldCall<&FcFontMatch, FontMatch>(config, pattern, result);
}

FcFontSet *FcFontSort(FcConfig *config, FcPattern *pattern, FcBool trim, FcCharSet **coverage, FcResult *result)
{
    return heldCall<&FcFontSort, FontSort>(config, pattern, trim, coverage, result);
}

} // extern "C"
