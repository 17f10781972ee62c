#pragma once

class claCreateWebsite;

// An item with export work that numbers, names and writes nothing: the build may do it ahead
// on a worker thread, many items at once (one item on one thread), and the item's export
// then uses it. The export must give the same output whether it was prepared or not.
class claExportPreparation
{
public:
    virtual ~claExportPreparation() = default;
    virtual void PrepareExport(claCreateWebsite& website) = 0;
    // Called once the item's page is made, on a worker thread while the GUI thread waits, many
    // items at once: lets go of what the item made for this build only, so a large build holds
    // that for a few pages at a time, and the GUI thread does not spend its time freeing it.
    virtual void FinishExport() {}
};
