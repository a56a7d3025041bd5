// The launch pays for every shared library the executable names: the heavy ones that the home page
// never uses live in modules loaded on first use, and the executable must not name them again,
// nor load them before the home page's first frame.
#include "DemoBackend.h"
#include "DeviceManager.h"
#include "LoginVIPInf.h"
#include "RQUserDefaults.h"
#include "RequestCommomData.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <cstring>
#include <optional>
#include <elf.h>
#include <gtest/gtest.h>

namespace {

// A 64-bit ELF file read whole; empty when it cannot be read as one.
class ElfImage
{
public:
    explicit ElfImage(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        m_bytes = file.readAll();
        if (!read(0, &m_header) || std::memcmp(m_header.e_ident, ELFMAG, SELFMAG) != 0
            || m_header.e_ident[EI_CLASS] != ELFCLASS64)
            m_bytes.clear();
    }

    const Elf64_Ehdr &header() const { return m_header; }
    bool fits(quint64 offset, quint64 size) const
    {
        return offset <= quint64(m_bytes.size()) && size <= quint64(m_bytes.size()) - offset;
    }
    template <typename T>
    bool read(quint64 offset, T *out) const
    {
        if (!fits(offset, sizeof *out))
            return false;
        std::memcpy(out, m_bytes.constData() + offset, sizeof *out);
        return true;
    }
    // The text at the offset; none past the end.
    std::optional<QString> text(quint64 offset) const
    {
        if (!fits(offset, 1))
            return std::nullopt;
        return QString::fromLatin1(m_bytes.constData() + offset);
    }

private:
    QByteArray m_bytes;
    Elf64_Ehdr m_header{};
};

// The DT_NEEDED names of a 64-bit ELF file; empty when it cannot be read as one.
QStringList neededLibraries(const QString &path)
{
    const ElfImage image(path);
    const Elf64_Ehdr &header = image.header();
    QList<Elf64_Phdr> segments;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        if (!image.read(header.e_phoff + quint64(i) * header.e_phentsize, &segment))
            return {};
        segments.append(segment);
    }
    // A dynamic entry's address is a loaded address; the file offset is found through its segment.
    const auto fileOffset = [&](quint64 address) -> qint64 {
        for (const Elf64_Phdr &segment : segments) {
            if (segment.p_type == PT_LOAD && address >= segment.p_vaddr && address < segment.p_vaddr + segment.p_filesz)
                return qint64(address - segment.p_vaddr + segment.p_offset);
        }
        return -1;
    };
    QList<quint64> names;
    qint64 strings = -1;
    for (const Elf64_Phdr &segment : segments) {
        if (segment.p_type != PT_DYNAMIC)
            continue;
        Elf64_Dyn entry;
        for (quint64 at = segment.p_offset; at < segment.p_offset + segment.p_filesz && image.read(at, &entry);
             at += sizeof(Elf64_Dyn)) {
            if (entry.d_tag == DT_NULL)
                break;
            if (entry.d_tag == DT_NEEDED)
                names.append(entry.d_un.d_val);
            else if (entry.d_tag == DT_STRTAB)
                strings = fileOffset(entry.d_un.d_ptr);
        }
    }
    QStringList needed;
    for (const quint64 name : names) {
        const std::optional<QString> text = strings < 0 ? std::nullopt : image.text(quint64(strings) + name);
        if (!text)
            return {};
        needed.append(*text);
    }
    return needed;
}

// The names an ELF file defines in its dynamic symbol table (what other objects bind to).
QStringList definedDynamicSymbols(const QString &path)
{
    const ElfImage image(path);
    const Elf64_Ehdr &header = image.header();
    const auto section = [&](quint64 index, Elf64_Shdr *out) {
        return index < header.e_shnum && image.read(header.e_shoff + index * header.e_shentsize, out);
    };
    QStringList defined;
    Elf64_Shdr symbols;
    Elf64_Shdr strings;
    for (quint64 i = 0; section(i, &symbols); ++i) {
        if (symbols.sh_type != SHT_DYNSYM || !section(symbols.sh_link, &strings))
            continue;
        for (quint64 at = symbols.sh_offset; at + sizeof(Elf64_Sym) <= symbols.sh_offset + symbols.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            if (!image.read(at, &symbol))
                return {};
            if (symbol.st_shndx == SHN_UNDEF)
                continue;
            if (const std::optional<QString> name = image.text(strings.sh_offset + symbol.st_name))
                defined.append(*name);
        }
    }
    return defined;
}

// fontconfig's set-up runs beside the launch, and the first screen's first text waits for it at
// the entries that read the configuration: Qt's font database binds to them only if the
// executable exports its own.
TEST(ExecutableLinksTest, TheExecutableExportsFontconfigsEntriesThatWaitForItsSetUp)
{
    const QStringList defined = definedDynamicSymbols(QStringLiteral(TVX_APP_EXECUTABLE));
    for (const char *name : {"FcInit", "FcConfigGetCurrent", "FcConfigGetFonts", "FcConfigSubstitute",
                             "FcConfigAppFontAddFile", "FcConfigAppFontClear", "FcFontList", "FcFontMatch", "FcFontSort"})
        EXPECT_TRUE(defined.contains(QLatin1String(name))) << name;
}

TEST(ExecutableLinksTest, TheExecutableNamesNoLibraryThatAModuleCarries)
{
    const QStringList needed = neededLibraries(QStringLiteral(TVX_APP_EXECUTABLE));
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Widgets.so.6"))) << needed.join(QLatin1Char(' ')).toStdString();
    const QStringList carriedByModules = {QStringLiteral("libQt6WebEngineWidgets"), QStringLiteral("libQt6WebEngineCore"),
                                          QStringLiteral("libQt6WebChannel"),       QStringLiteral("libQt6Multimedia"),
                                          QStringLiteral("libZXing"),               QStringLiteral("libqrencode"),
                                          QStringLiteral("libQt6Charts"),           QStringLiteral("libQt6OpenGL"),
                                          QStringLiteral("libQt6Sql"),              QStringLiteral("libQt6Positioning"),
                                          QStringLiteral("libQt6DBus"),             QStringLiteral("libcrypto")};
    for (const QString &library : needed) {
        for (const QString &carried : carriedByModules)
            EXPECT_FALSE(library.startsWith(carried)) << library.toStdString();
    }
}

// The user's launch, signed in against the demo back end: by the home page's first frame neither
// the store's, the position's nor the fingerprint's library is loaded, no module is but the
// crypto module (loaded beside the set-up, as the user is read through the cipher), and nobody
// has connected to a message bus. (Qt's own GUI library links Qt D-Bus, so that one is mapped in
// any Qt window; what matters is that nothing uses it.)
TEST(ExecutableLaunchTest, TheFirstFrameLoadsNothingThatLaterScreensUse)
{
    // The application reads the profile under its own name.
    const QString testName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Torvex"));
    DemoBackend backend;
    ASSERT_TRUE(backend.listen(0));
    const QString host = QStringLiteral("http://127.0.0.1");
    const QString port = QString::number(backend.port());
    RequestCommomData::saveAndUpdateGatewayIP(host, port, host, port);
    const QString version = DeviceManager::share()->appVersion();
    RQUserDefaults::setPrevioudShowIntroImageVersion(version);
    RQUserDefaults::setPrevioudVersonNumber(version);
    UserInfo user;
    user.mapJsonDictionary(backend.signIn(QStringLiteral("demo")));
    LoginVIPInf credentials;
    credentials.username = QStringLiteral("demo");
    credentials.setPassword(QStringLiteral("demo123"));
    user.saveUserInfoAndLoginVIPInf(credentials);
    QCoreApplication::setApplicationName(testName);

    QProcess application;
    application.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    application.start(QStringLiteral(TVX_APP_EXECUTABLE), {QStringLiteral("--launch-probe")});
    ASSERT_TRUE(application.waitForStarted(30000));
    QByteArray said;
    qint64 paintedAfterMs = -1;
    // The back end answers the home page's requests meanwhile.
    const bool reported = tvx::test::waitUntil([&] {
        said += application.readAllStandardOutput();
        if (paintedAfterMs < 0 && said.contains("first-paint "))
            paintedAfterMs = clock.elapsed();
        return said.contains("first-paint-threads") && said.endsWith('\n');
    }, 120000);
    application.kill();
    application.waitForFinished(30000);
    ASSERT_TRUE(reported) << said.toStdString();
    // A window that has not painted after a second starts the outside services anyway (a slow
    // machine, a sanitizer build): what loaded before its first frame then says nothing.
    if (paintedAfterMs >= 900)
        GTEST_SKIP() << "the first frame came after " << paintedAfterMs << " ms, past the outside services' start";

    QStringList libraries;
    QStringList threads;
    for (const QByteArray &line : said.split('\n')) {
        if (line.startsWith("first-paint-libraries "))
            libraries = QString::fromUtf8(line.mid(22)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else if (line.startsWith("first-paint-threads "))
            threads = QString::fromUtf8(line.mid(20)).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    const QString listed = libraries.join(QLatin1Char(' '));
    EXPECT_TRUE(listed.contains(QLatin1String("libQt6Widgets"))) << listed.toStdString();
    for (const QString &library : libraries) {
        EXPECT_FALSE(library.startsWith(QLatin1String("libQt6Sql"))) << listed.toStdString();
        EXPECT_FALSE(library.startsWith(QLatin1String("libQt6Positioning"))) << listed.toStdString();
        // The crypto module alone: the signed-in user is read through the record cipher.
        if (library != QLatin1String("libtorvex_crypto.so")) {
            EXPECT_FALSE(library.startsWith(QLatin1String("libtorvex_"))) << listed.toStdString();
        }
    }
    EXPECT_FALSE(threads.contains(QStringLiteral("QDBusConnection"))) << threads.join(' ').toStdString();
}

} // namespace
