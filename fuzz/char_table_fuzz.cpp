// Table bytes: load, save, load again gives the same rows; saved text never holds a NUL or a bare
// line break inside a row.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "chartable/char_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    chartable::CharTable table;
    table.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    chartable::CharTable again;
    again.LoadFromText(table.SaveToText());
    if (again.Rows() != table.Rows()) std::abort();
    for (int i = 0; i < table.Count(); ++i) {
        const std::string& row = table.Row(i);
        if (row.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) std::abort();
        const int found = table.IndexOfName(table.RowName(i));
        if (row.find('=') != std::string::npos && (found < 0 || found > i)) std::abort();
    }
    return 0;
}
