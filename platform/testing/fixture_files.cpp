/*
 * Helpers for tests that compare files before and after a job. A test lays files down with
 * WriteFixture, takes a Snapshot, runs the code under test and hands both snapshots to
 * ChangedFiles, while LeftOver looks for remains of the writes. The error helpers run a call and
 * turn its exception into text; the ownership helpers set owner and permission bits and read them
 * back. A fixture that cannot be read or written throws, whereas a failed stat, chmod or chown is
 * a GoogleTest failure after which the helper goes on.
 */
#include "platform/testing/fixture_files.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <stdexcept>

#include "platform/error.h"
#include "platform/session/folder_session.h"
#include "platform/session/whole_file.h"

namespace platform::testing {

namespace {
constexpr int kPatternModulus = 251;  // a prime below 0xFF: no terminator byte, no short period
}  // namespace

std::string Pattern(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    // The factor 7 shares no divisor with 251, so the bytes repeat only after 251 places. With
    // seed 1 they start 13, 20, 27 and reach 0 at index 34 (238 + 13 = 251).
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + std::size_t(seed) * 13) % kPatternModulus);
    return bytes;
}

// Far above any fixture, so that a test never trips over the readers' own bounds.
constexpr std::int64_t kFixtureReadBound = std::int64_t(1) << 32;

std::string ReadFixture(const QString& path) { return ReadWholeFile(path, kFixtureReadBound); }

FolderSnapshot Snapshot(const QString& folder) {
    FolderSnapshot files;
    // Folders themselves are not listed, so an empty folder added or removed does not show in a
    // snapshot.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        // The history of the jobs' changes is the tools' own record, tested on its own.
        if (relative.startsWith(QLatin1String(".glyphkiln-rosterpen/")) ||
            relative.contains(QLatin1String("/.glyphkiln-rosterpen/")))
            continue;
        files[relative] = ReadFixture(path);
    }
    return files;
}

QStringList LeftOver(const QString& folder) {
    QStringList left;
    // Looks at the folder's own entries only, not into its subfolders.
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot))
        if (IsTemporaryName(name) || name == kJobRecordFile) left << name;
    return left;
}

QStringList ChangedFiles(const FolderSnapshot& before, const FolderSnapshot& after) {
    QStringList changed;
    for (const auto& [path, bytes] : before) {
        const auto found = after.find(path);
        if (found == after.end() || found->second != bytes) changed << path;
    }
    // The first loop found removed and changed files, so only added ones remain and no path comes
    // twice. They land at the end of the list, hence the sort.
    for (const auto& [path, bytes] : after)
        if (!before.contains(path)) changed << path;
    changed.sort();
    return changed;
}

std::string TableText(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\r\n";
    return text;
}

void WriteFixture(const QString& path, std::string_view bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The flush belongs to the check: QFile buffers, so a full disk may show only there. A folder
    // that mkpath could not make shows as a failed open.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush())
        throw std::runtime_error("cannot write the fixture " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

QString BuiltFile(const QString& builtPath) {
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QFileInfo(builtPath).fileName());
    return QFileInfo::exists(beside) ? beside : builtPath;
}

QString ErrorText(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

ErrorOf ErrorWithKind(const std::function<void()>& call) {
    try {
        // Handlers are tried in order, so the one that keeps the error's kind stands before the
        // general one.
        call();
    } catch (const Error& e) {
        return {e.Text(), e.Kind()};
    } catch (const std::exception& e) {
        return {QString::fromUtf8(e.what()), ErrorKind::Other};
    }
    // The kind is Other here too, so a test tells a return from an error by the empty text.
    return {};
}

QString WindowErrorText(const std::function<void()>& call) {
    return StandardErrorText(ErrorText(call));
}

void MakeReadOnly(const QString& path) {
    QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // A folder keeps its execute bits, without which its entries could not be reached: a file ends
    // as 0444, a folder as 0555. Root can write in spite of these bits.
    if (QFileInfo(path).isDir())
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(path, permissions);
}

void MakeWritable(const QString& path) {
    // Adds to the bits already there: 0444 becomes 0644.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

// GoogleTest finds this by the argument's namespace and prints, say, "1000:1000 mode 0640". The
// octal setting sticks to the stream, so decimal is put back.
void PrintTo(const Ownership& ownership, std::ostream* os) {
    *os << ownership.owner << ':' << ownership.group << " mode 0" << std::oct << ownership.mode
        << std::dec;
}

Ownership OwnershipOf(const QString& path) {
    struct stat st {};
    // The check does not stop the function: after a failed stat the zeroed struct gives owner 0,
    // group 0 and mode 0. A link is followed to its target.
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return {st.st_uid, st.st_gid, st.st_mode & 0777u};
}

Ownership HandOver(const QString& path, unsigned mode) {
    const QByteArray native = QFile::encodeName(path);
    EXPECT_EQ(::chmod(native.constData(), mode), 0) << path.toStdString();
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        const group* nogroup = ::getgrnam("nogroup");
        EXPECT_TRUE(nobody && nogroup) << "the user nobody and the group nogroup";
        // EXPECT_TRUE only records a failure, so the pointers are tested again before use.
        if (nobody && nogroup) {
            EXPECT_EQ(::chown(native.constData(), nobody->pw_uid, nogroup->gr_gid), 0);
        }
    }
    return OwnershipOf(path);
}

}  // namespace platform::testing
