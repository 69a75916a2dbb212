// The file side of the table, on the platform's whole-file helpers so that a failed save never
// leaves a half-written table.
#include "chartable/char_table.h"
#include "chartable/table_text_check.h"
#include "platform/session/whole_file.h"

namespace chartable {

void CharTable::LoadFromFile(const QString& path) {
    const std::string text = platform::ReadWholeFile(path, kMaxTableBytes);
    CheckTableText(text, path);
    LoadFromText(text);
}

void CharTable::SaveToFile(const QString& path) const {
    platform::WriteWholeFile(path, SaveToText());
}

}  // namespace chartable
