#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace platform::testing {

/// `size` bytes of a repeating pattern that differs with `seed` and holds no 0xFF (the name
/// terminator), so a moved, lost or changed byte shows.
std::string Pattern(std::size_t size, int seed);

/// Every file under a folder with its bytes, by path relative to the folder; the tools' history
/// (`.glyphkiln-rosterpen/`) aside.
using FolderSnapshot = std::map<QString, std::string>;
FolderSnapshot Snapshot(const QString& folder);

/// The relative paths of the files added, removed or changed between two snapshots, sorted.
QStringList ChangedFiles(const FolderSnapshot& before, const FolderSnapshot& after);

/// The entries of ours a job left in the folder: temporary files of our writes and the
/// replacement record.
QStringList LeftOver(const QString& folder);

/// The rows as a table file holds them: each followed by CR LF.
std::string TableText(const std::vector<std::string>& rows);

/// The bytes of a file a test made or a program under test wrote, however large.
std::string ReadFixture(const QString& path);

/// Creates a file, and its folders, holding exactly these bytes; throws an error that names the
/// path and the reason when it cannot, so a broken fixture never passes for the code under test.
void WriteFixture(const QString& path, std::string_view bytes);

/// A file the build makes for the tests (a program they run, the sample table): the file of the
/// same name beside the running test program where there is one, as in the ordinary-user pass of
/// tools/test.sh, whose user may not reach the build folder; otherwise the build's own.
QString BuiltFile(const QString& builtPath);

/// The user's text of the error a call throws, or an empty text when it returns.
QString ErrorText(const std::function<void()>& call);

/// The text and kind of the error a call throws; an empty text when it returns.
struct ErrorOf {
    QString text;
    ErrorKind kind = ErrorKind::Other;
};
ErrorOf ErrorWithKind(const std::function<void()>& call);

/// What the window's error box would say for the error a logic call throws.
QString WindowErrorText(const std::function<void()>& call);

/// Takes every write permission off a file, or off a folder (which stays listable).
void MakeReadOnly(const QString& path);

/// Gives a file or folder its owner's write permission back.
void MakeWritable(const QString& path);

/// Who owns a file, and its permission bits.
struct Ownership {
    unsigned owner;
    unsigned group;
    unsigned mode;  // the permission bits only, 0640 and the like
    bool operator==(const Ownership&) const = default;
};
void PrintTo(const Ownership& ownership, std::ostream* os);

/// The owner, group and permission bits of a file.
Ownership OwnershipOf(const QString& path);

/// Gives a file the permission bits `mode` and, when the tests run as root, the owner nobody and
/// the group nogroup; an ordinary user keeps it. Returns what the file then has.
Ownership HandOver(const QString& path, unsigned mode);

}  // namespace platform::testing
