#pragma once

#include <QString>

// One row of the custom list sheet. Only the title is shown; the icon names travel with it.
class CustomActionSheetModel
{
public:
    QString icon;
    QString icon_on;
    QString title;
};
