#pragma once

#include "core/panel_records.h"
#include "services/list_layouts.h"
#include "services/parental_lock.h"

#include <QSet>
#include <QStringList>

#include <vector>

namespace tavix {

// What of one of the panel's lists the subscriber sees: items of hidden categories and hidden
// items are out (or, while hidden ones are shown, only marked), and the items of categories the
// parental lock holds back are out until the PIN is entered. A plain value, so a worker can
// narrow a big list with it.
struct ListFilter
{
    // Categories whose items are out, and items out, by their ids.
    QSet<QString> categoriesOut;
    QSet<QString> itemsOut;
    // Hidden, for drawing them dimmed while hidden ones are shown.
    QSet<QString> hiddenCategories;
    QSet<QString> hiddenItems;
    // The item's own id: stream_id, for series series_id.
    const char *idMember = "stream_id";

    // categories as the panel gave them; showHidden lets hidden ones in, marked.
    static ListFilter of(FavoriteKind kind, const ListLayout &layout, const ParentalLock *lock,
                         const PanelRecords &categories, bool showHidden);

    bool keepsAll() const { return categoriesOut.isEmpty() && itemsOut.isEmpty(); }
    bool keeps(const PanelRecord &item) const;
    bool isHidden(const PanelRecord &item) const;
    bool operator==(const ListFilter &other) const
    {
        return categoriesOut == other.categoriesOut && itemsOut == other.itemsOut &&
               hiddenCategories == other.hiddenCategories && hiddenItems == other.hiddenItems;
    }
};

// The categories of a list as the subscriber arranged them, with what each row is.
struct ArrangedCategories
{
    PanelRecords records;       // in the subscriber's order, hidden ones left out unless shown
    QStringList ids;            // of records
    QStringList allIds;         // every category's id in the subscriber's order, hidden too
    std::vector<bool> hidden;   // of records
    std::vector<bool> heldBack; // of records: locked, the PIN not entered

    static ArrangedCategories of(FavoriteKind kind, const PanelRecords &categories,
                                 const ListLayout &layout, const ParentalLock *lock,
                                 bool showHidden);
};

} // namespace tavix
