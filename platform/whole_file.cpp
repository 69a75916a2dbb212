#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "platform/error.h"

namespace platform {

namespace {

QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

[[noreturn]] void ThrowCannotCreate(const QString& path, const QString& reason) {
    throw Error(QStringLiteral("Cannot create file \"%1\". %2").arg(FullPath(path), reason));
}

// The permission bits themselves: "WriteUser" asks access(), which always says yes to root.
constexpr QFileDevice::Permissions kAnyWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

}  // namespace

QString FullPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

std::string ReadWholeFile(const QString& path) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(path), file.errorString()));
    }
    std::string bytes;
    const qint64 size = file.size();
    if (file.isSequential() || size <= 0) {
        const QByteArray all = file.readAll();
        bytes.assign(all.constData(), size_t(all.size()));
    } else {
        // Read straight into the one buffer the caller keeps: no second copy of a large file.
        bytes.resize(size_t(size));
        qint64 got = 0;
        while (got < size) {
            const qint64 n = file.read(bytes.data() + got, size - got);
            if (n <= 0) break;
            got += n;
        }
        bytes.resize(size_t(got));
    }
    if (file.error() != QFileDevice::NoError) {
        throw Error(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(path), file.errorString()));
    }
    return bytes;
}

void WriteWholeFile(const QString& path, std::string_view bytes) {
    const QFileInfo info(path);
    if (info.isDir()) ThrowCannotCreate(path, SystemReason(EISDIR));
    // A read-only file is the user's "do not touch"; QSaveFile would replace it for root.
    if (info.exists() && !(info.permissions() & kAnyWrite))
        ThrowCannotCreate(path, SystemReason(EACCES));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) ThrowCannotCreate(path, file.errorString());
    qint64 written = 0;
    while (written < qint64(bytes.size())) {
        const qint64 n = file.write(bytes.data() + written, qint64(bytes.size()) - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            ThrowCannotCreate(path, reason.isEmpty() ? SystemReason(ENOSPC) : reason);
        }
        written += n;
    }
    if (!file.commit()) ThrowCannotCreate(path, file.errorString());
}

void KeepPristineCopy(const QString& path) {
    const QString backup = path + QStringLiteral(".bak");
    if (QFileInfo::exists(backup)) return;
    std::string original;
    try {
        original = ReadWholeFile(path);
    } catch (const Error& e) {
        ThrowCannotCreate(backup, e.Text());
    }
    WriteWholeFile(backup, original);
}

}  // namespace platform
