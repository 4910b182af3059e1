/*
 * Fits a two-column list of functions and keys onto a page: the sizes measured by the caller
 * become rows, columns and spacing, and a stable sort orders the entries.
 */
#include "engine/print/key_list_layout.h"

#include <algorithm>

#include "shared/text.h"

namespace vantro {

KeyListPlan PlanKeyList(const KeyListPage& page, std::size_t entries) {
    const int gap = page.dpiX / 3;
    KeyListPlan plan{};
    plan.keyOffset = page.widestFunction + gap;
    plan.columnWidth = std::max(1, page.widestFunction + page.widestKey + gap);
    const int lineHeight = std::max(1, page.lineHeight);
    plan.rowsPerColumn = std::max(1, (page.height - 2 * lineHeight - page.dpiY) / lineHeight);
    plan.columnsPerPage = std::max(1, (page.width - page.dpiX) / plan.columnWidth);
    // Rounded up. When the entries need fewer columns than fit, they are spread evenly: 50 entries
    // at 40 rows and 4 columns need 2, so the plan becomes 2 columns of 25 rows.
    const int needed = static_cast<int>((entries + plan.rowsPerColumn - 1) / plan.rowsPerColumn);
    if (needed > 0 && needed < plan.columnsPerPage) {
        plan.columnsPerPage = needed;
        plan.rowsPerColumn = static_cast<int>((entries + needed - 1) / needed);
    }
    plan.columnSpacing = (page.width - page.dpiX) / plan.columnsPerPage;
    return plan;
}

void SortKeyList(std::vector<KeyListEntry>& entries) {
    std::ranges::stable_sort(entries, [](const KeyListEntry& a, const KeyListEntry& b) {
        return ToLower(a.function) < ToLower(b.function);
    });
}

}  // namespace vantro
