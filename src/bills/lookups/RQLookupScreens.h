#pragma once

#include <QString>

// The lookup screens other layers open by name: the fill-a-bill grid and the picker of the
// detail row a field-list bill row is linked to.
class RQLookupScreens
{
public:
    // Arguments: "dataSource" and "relatedAreas" (RQBillSingleAreaList), "block"
    // (RQRelationEntryController::Block, only while the bill may change).
    static inline const QString kRelationEntries = QStringLiteral("RQRelationEntryController");

    static void registerScreens();
};
