#include "RQDeviceInfo.h"

#include <gtest/gtest.h>

TEST(RQDeviceInfo, ModelNamesFromTheTableAndUnknownIdentifiers)
{
    const struct
    {
        const char *identifier;
        const char *name;
    } rows[] = {
        {"Watch1,2", "Apple Watch"},       {"iPod7,1", "iPod touch 6"},   {"iPhone3,1", "iPhone 4 (GSM)"},
        {"iPhone3,3", "iPhone 4 (CDMA)"},  {"iPhone8,4", "iPhone SE"},    {"iPhone9,1", "iPhone 7Plus"},
        {"iPhone10,2", "iPhone 7s"},       {"iPad2,7", "iPad mini 1"},    {"iPad6,8", "iPad Pro (12.9 inch)"},
        {"AppleTV5,3", "Apple TV 4"},      {"i386", "Simulator x86"},     {"x86_64", "Simulator x64"},
        {"iPhone12,1", "iPhone12,1"},      {"aarch64", "aarch64"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(RQDeviceInfo::modelNameForIdentifier(QString::fromLatin1(row.identifier)), QString::fromLatin1(row.name))
            << row.identifier;
}

TEST(RQDeviceInfo, CurrentModelIsTheTableNameOfThisMachine)
{
    ASSERT_FALSE(RQDeviceInfo::machineModel().isEmpty());
    EXPECT_EQ(RQDeviceInfo::getCurrentDeviceModel(), RQDeviceInfo::modelNameForIdentifier(RQDeviceInfo::machineModel()));
    EXPECT_EQ(RQDeviceInfo::machineModelName(), RQDeviceInfo::getCurrentDeviceModel());
}

TEST(RQDeviceInfo, TrafficCountersKeepCompletedCycles)
{
    EXPECT_EQ(RQDeviceInfo::mergeTrafficCounter(5000000000ull, 800000000u), 5094967295ull);
    EXPECT_EQ(RQDeviceInfo::mergeTrafficCounter(5000000000ull, 100000000u), 8689934590ull);
    EXPECT_EQ(RQDeviceInfo::mergeTrafficCounter(0, 1234u), 1234ull);
}

TEST(RQDeviceInfo, DiskAndProcessors)
{
    EXPECT_GT(RQDeviceInfo::diskSpace(), 0);
    EXPECT_GE(RQDeviceInfo::diskSpaceUsed(), 0);
    EXPECT_GE(RQDeviceInfo::cpuCount(), 1u);
}
