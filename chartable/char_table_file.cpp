// The file side of the table, on the platform's whole-file helpers so that a failed save never
// leaves a half-written table.
#include "chartable/char_table.h"
#include "platform/whole_file.h"

namespace chartable {

void CharTable::LoadFromFile(const QString& path) { LoadFromText(platform::ReadWholeFile(path)); }

void CharTable::SaveToFile(const QString& path) const {
    platform::WriteWholeFile(path, SaveToText());
}

}  // namespace chartable
