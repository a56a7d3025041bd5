/*
 * Checks that shell names match exactly, case included, and that an unknown name is reported as
 * such while still giving the home page.
 */
#include "AppDelegate.h"

#include <gtest/gtest.h>

TEST(AppShellOption, NamesChooseTheShellAndAnUnknownOneIsRefused)
{
    const struct
    {
        const char *name;
        AppDelegate::Shell shell;
        bool known;
    } rows[] = {{"", AppDelegate::Shell::HomePage, true},       {"home", AppDelegate::Shell::HomePage, true},
                {"side", AppDelegate::Shell::SideMenu, true},   {"tab", AppDelegate::Shell::TabBar, true},
                {"Side", AppDelegate::Shell::HomePage, false},  {"tabs", AppDelegate::Shell::HomePage, false}};
    for (const auto &row : rows) {
        // Starts as the opposite of the expected answer, so the check passes only if shellNamed()
        // writes it.
        bool known = !row.known;
        EXPECT_EQ(AppDelegate::shellNamed(QString::fromLatin1(row.name), &known), row.shell) << row.name;
        EXPECT_EQ(known, row.known) << row.name;
    }
}
