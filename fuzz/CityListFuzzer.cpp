// A city-list file as the store reads it, then a search over its cities. Input: the first line
// is the typed search text, the rest the file.
#include "RQCityEntityList.h"
#include "RQCityGroupList.h"
#include "RQPropertyList.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    QStandardPaths::setTestModeEnabled(true);
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const QString typed = QString::fromUtf8(lineEnd < 0 ? QByteArray() : input.left(lineEnd));
    const QByteArray file = lineEnd < 0 ? input : input.mid(lineEnd + 1);

    // What is read writes out and reads back the same.
    if (const std::optional<QJsonObject> dictionary = RQPropertyList::dictionaryWithData(file)) {
        if (RQPropertyList::dictionaryWithData(RQPropertyList::dataWithDictionary(*dictionary)) != dictionary)
            std::abort();
    }

    static QTemporaryFile stored;
    if (!stored.isOpen() && !stored.open())
        std::abort();
    stored.resize(0);
    stored.seek(0);
    stored.write(file);
    stored.flush();
    std::optional<RQCityEntityList> lists = RQCityEntityList::dataFromFile(stored.fileName());
    // The store reads the stored form straight into cities: what it reads is what the
    // property-list reader and the mapper make of the same bytes.
    const std::optional<QJsonObject> dictionary = RQPropertyList::dictionaryWithData(file);
    if (lists.has_value() != dictionary.has_value())
        std::abort();
    if (!lists)
        return 0;
    RQCityEntityList expected = RQCityEntityList::dataWithDictionary(*dictionary);
    expected.initData();
    for (int slot = 0; slot < RQCityEntityList::kSlotCount; ++slot) {
        const quint64 type = slot / 2 == 4 ? quint64(RQCityTypeBudan) : quint64(1) << (slot / 2);
        const quint64 style = slot % 2 ? RQCityStyleChinaOut : RQCityStyleChinaIn;
        const QString version = lists->cityListVersion(type, style);
        const QString expectedVersion = expected.cityListVersion(type, style);
        if (lists->hasCityList(type, style) != expected.hasCityList(type, style)
            || lists->cityList(type, style) != expected.cityList(type, style) || version != expectedVersion
            || version.isNull() != expectedVersion.isNull())
            std::abort();
    }
    lists->initData();
    RQCityGroupList groups;
    QList<int> seen;
    for (quint64 type = 0; type <= 16; ++type) {
        for (quint64 style = 0; style <= 8; ++style) {
            const int slot = RQCityEntityList::slotWithCityType(type, style);
            if (slot < 0 || seen.contains(slot))
                continue;
            seen.append(slot);
            RQCityGroup group;
            group.dataList = lists->cityList(type, style);
            groups.dataList.append(group);
        }
    }
    (void)groups.searchCityGroupWithKeywords(typed);
    (void)groups.searchCityEntityWithCityName(typed);
    return 0;
}
