#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace history {

/// The bytes an in-place patch changed at one offset: what stood there and what it wrote.
struct BytePatch {
    std::int64_t offset = 0;
    std::string oldBytes;
    std::string newBytes;
    bool operator==(const BytePatch&) const = default;
};

/// One file a job changed. A replaced file's old content is kept in the job's folder under
/// `kept`; a patched file keeps only the old bytes of its patches; a file the job created has no
/// `before`, one it removed no `after`.
struct FileChange {
    QString path;       // relative to the game folder with "/" between folders, or absolute
    QByteArray before;  // SHA-256 of the content before the job, hex; empty: there was no file
    QByteArray after;   // SHA-256 after the job, hex; empty: the job removed the file
    QString kept;       // the kept old file's name in the job's folder; empty when none is kept
    std::vector<BytePatch> patches;
    bool operator==(const FileChange&) const = default;
};

/// What a job was: a change of the game's files, or an undo or redo putting back another job's
/// files (its `target`).
enum class JobKind { Change, Undo, Redo };

/// The manifest of one job of the history.
struct JobManifest {
    int number = 0;   // counted from 1, never reused
    QString program;  // "glyphkiln" or "rosterpen"
    QString what;     // the command or the button, as the user gave it
    QDateTime time;   // UTC
    qint64 uid = -1;
    QString user;
    JobKind kind = JobKind::Change;
    int target = 0;  // the job an undo or redo put back; 0 for a change
    std::vector<FileChange> files;
    bool operator==(const JobManifest&) const = default;
};

/// Which paths a manifest may name: the game's own files. A manifest naming anything else is
/// refused.
using GameFileRule = std::function<bool(const QString& path)>;

/// The largest manifest read: a job changes a handful of files and a few patched bytes.
inline constexpr std::int64_t kMostManifestBytes = 64 * 1024;

/// The manifest's text, one field a line, names percent-encoded so no blank or line break of a
/// name can split a line.
std::string ManifestText(const JobManifest& manifest);

/// The manifest a text holds; throws a `platform::Error` saying what is wrong for anything a job
/// of ours cannot have written, a path `isGameFile` refuses included.
JobManifest ParseManifest(std::string_view text, const GameFileRule& isGameFile);

/// The SHA-256 of bytes as the manifest writes it.
QByteArray DigestOf(std::string_view bytes);

/// Whether a text is a digest as the manifest writes it: 64 lower-case hexadecimal digits.
bool IsDigest(const QByteArray& text);

}  // namespace history
