#include "shared/profile_records.h"

#include "shared/text.h"

namespace vantro {
namespace {

constexpr std::size_t kLongestList = 1023;
constexpr char kOldDefaultFace[] = "3270 Terminal";

// The kept numbers of one placement, in their stored order.
std::array<std::int32_t*, 8> StoredFields(WindowMetrics& metrics) {
    return {&metrics.cellWidth, &metrics.cellHeight, &metrics.left,    &metrics.top,
            &metrics.width,     &metrics.height,     &metrics.originX, &metrics.originY};
}

std::array<WindowMetrics*, 3> Placements(WinInfoRecord& record) {
    return {&record.live, &record.restored, &record.maximized};
}

// Cells and weights that no font has come from a damaged file, and the record is not used.
bool IsPlausible(const WinInfoRecord& record) {
    constexpr int kLargestCell = 1000;
    constexpr int kHeaviest = 1000;
    if (record.fontWeight <= 0 || record.fontWeight > kHeaviest) return false;
    for (const WindowMetrics& placement : {record.live, record.restored, record.maximized}) {
        if (placement.cellWidth < 0 || placement.cellWidth > kLargestCell) return false;
        if (placement.cellHeight < 0 || placement.cellHeight > kLargestCell) return false;
        if (placement.width < 0 || placement.height < 0) return false;
    }
    return true;
}

}  // namespace

std::string FormatWinInfo(const WinInfoRecord& record) {
    WinInfoRecord copy = record;
    std::string text;
    for (WindowMetrics* placement : Placements(copy)) {
        for (const std::int32_t* field : StoredFields(*placement)) text += Format("%i ", *field);
        text += ' ';
    }
    text += Format("%i %i $", copy.fontWeight, copy.italic);
    return text + FieldText(copy.face);
}

WinInfoRecord ParseWinInfo(std::string_view text, int maximizedWidth) {
    WinInfoRecord record{};
    const std::size_t dollar = text.find('$');
    std::string_view numbers = text.substr(0, dollar);
    for (WindowMetrics* placement : Placements(record)) {
        for (std::int32_t* field : StoredFields(*placement))
            *field = ParseInt(NextToken(numbers, kListDelimiters));
    }
    record.fontWeight = ParseInt(NextToken(numbers, kListDelimiters));
    record.italic = ParseInt(NextToken(numbers, kListDelimiters)) & 0xFF;
    const std::string_view face = dollar == std::string_view::npos ? "" : text.substr(dollar + 1);
    StoreText(record.face, face == kOldDefaultFace ? kDefaultFace : face);

    const int savedWidth = record.maximized.width;
    if (!IsPlausible(record) || (savedWidth != 0 && savedWidth != maximizedWidth)) return WinInfoRecord{};
    return record;
}

std::vector<std::string> NameListEntries(std::string_view list) {
    std::vector<std::string> names = SplitWords(list.substr(0, kLongestList), kListDelimiters);
    for (std::string& name : names) name = ToUpper(name);
    return names;
}

std::string UpdatedNameList(std::string_view list, std::string_view name, bool append) {
    std::string updated;
    for (const std::string& entry : NameListEntries(list)) {
        if (!EqualsIgnoringCase(entry, name) && !IsDefaultName(entry)) updated += entry + ' ';
    }
    if (append) updated += DefaultNameToSection(name);
    return updated;
}

}  // namespace vantro
