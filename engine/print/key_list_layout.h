// The printed key list: entries of a function and its key, sorted by function, in columns across pages.
#pragma once

#include <string>
#include <vector>

namespace vantro {

struct KeyListEntry {
    std::string function;
    std::string key;
};

struct KeyListPage {
    int width, height;  // printable area, in device pixels
    int dpiX, dpiY;
    int lineHeight;
    int widestFunction, widestKey;  // in the entries' font
};

struct KeyListPlan {
    int columnWidth;
    int keyOffset;  // of the keys from the column's left
    int rowsPerColumn;
    int columnsPerPage;
    int columnSpacing;  // from one column's left to the next
};

KeyListPlan PlanKeyList(const KeyListPage& page, std::size_t entries);

// Sorted by function without regard to case.
void SortKeyList(std::vector<KeyListEntry>& entries);

}  // namespace vantro
