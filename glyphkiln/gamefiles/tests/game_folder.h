#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>

#include "platform/whole_file.h"

namespace gamefiles_testing {

/// `size` bytes of a repeating pattern that differs with `seed`, so moved or swapped bytes show.
inline std::string Pattern(std::int64_t size, int seed) {
    std::string bytes(size_t(size), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7 + size_t(seed)) % 251);
    return bytes;
}

/// Every file under a folder with its bytes, by path relative to the folder.
inline std::map<QString, std::string> Snapshot(const QString& folder) {
    std::map<QString, std::string> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = platform::ReadWholeFile(path);
    }
    return files;
}

/// The files that were added, removed or changed between two snapshots (empty when none).
inline QStringList ChangedFiles(const std::map<QString, std::string>& before,
                                const std::map<QString, std::string>& after) {
    QStringList changed;
    for (const auto& [path, bytes] : before) {
        const auto found = after.find(path);
        if (found == after.end() || found->second != bytes) changed << path;
    }
    for (const auto& [path, bytes] : after)
        if (!before.contains(path)) changed << path;
    return changed;
}

/// The user's text of the error a call throws, or an empty text when it returns.
inline QString ErrorText(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

/// Takes every write permission bit off a file or folder.
inline void MakeReadOnly(const QString& path, bool folder = false) {
    QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (folder)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(path, permissions);
}

/// Gives a folder back to its owner, so a temporary folder can be removed.
inline void MakeWritableFolder(const QString& path) {
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace gamefiles_testing
