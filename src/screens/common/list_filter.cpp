/*
 * Works out which items and categories of a panel list the subscriber sees. Both builders combine
 * the saved layout with the parental lock: one yields sets of ids that items are then tested
 * against, the other parallel rows for the categories. A filter is a snapshot, so a change of
 * layout, lock or categories needs a new one.
 */
#include "screens/common/list_filter.h"

namespace tavix {

namespace {

QString categoryOf(const PanelRecord &item)
{
    return item.member("category_id").textForm();
}

} // namespace

ListFilter ListFilter::of(FavoriteKind kind, const ListLayout &layout, const ParentalLock *lock,
                          const PanelRecords &categories, bool showHidden)
{
    ListFilter filter;
    filter.idMember = kind == FavoriteKind::Series ? "series_id" : "stream_id";
    filter.hiddenCategories = layout.hiddenCategories;
    filter.hiddenItems = layout.hiddenItems;
    if (!showHidden) {
        filter.categoriesOut = layout.hiddenCategories;
        filter.itemsOut = layout.hiddenItems;
    }
    // Applies whatever showHidden says: listing hidden categories does not let locked items in.
    if (lock && lock->hasPin() && !lock->isOpen())
        for (const PanelRecord &category : categories) {
            const QString id = categoryOf(category);
            if (lock->holdsBack(kind, id, ParentalLock::isAdult(category)))
                filter.categoriesOut.insert(id);
        }
    return filter;
}

bool ListFilter::keeps(const PanelRecord &item) const
{
    // An empty set skips reading the id from the record, for each item tested.
    if (!categoriesOut.isEmpty() && categoriesOut.contains(categoryOf(item)))
        return false;
    return itemsOut.isEmpty() || !itemsOut.contains(item.member(idMember).textForm());
}

bool ListFilter::isHidden(const PanelRecord &item) const
{
    if (!hiddenCategories.isEmpty() && hiddenCategories.contains(categoryOf(item)))
        return true;
    return !hiddenItems.isEmpty() && hiddenItems.contains(item.member(idMember).textForm());
}

ArrangedCategories ArrangedCategories::of(FavoriteKind kind, const PanelRecords &categories,
                                          const ListLayout &layout, const ParentalLock *lock,
                                          bool showHidden)
{
    QStringList panelIds;
    panelIds.reserve(qsizetype(categories.size()));
    for (const PanelRecord &category : categories)
        panelIds.append(categoryOf(category));
    ArrangedCategories out;
    for (const int i : layout.arrange(panelIds)) {
        const QString &id = panelIds[i];
        // Added before hidden ones are skipped: for A, hidden B, C, the last is index 2 here but
        // row 1 in ids.
        out.allIds.append(id);
        const bool hidden = layout.hiddenCategories.contains(id);
        if (hidden && !showHidden)
            continue;
        const PanelRecord &category = categories[size_t(i)];
        out.records.push_back(category);
        out.ids.append(id);
        out.hidden.push_back(hidden);
        // A held-back category keeps its row, only marked, while the filter drops its items.
        out.heldBack.push_back(lock &&
                               lock->holdsBack(kind, id, ParentalLock::isAdult(category)));
    }
    return out;
}

} // namespace tavix
