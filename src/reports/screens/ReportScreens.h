#pragma once

// The report screens this build offers, registered by name with the screen registry: the report
// menu that the home page and its side menu open.
class ReportScreens
{
public:
    static void registerScreens();
};
