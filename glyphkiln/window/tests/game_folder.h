#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace glyphkiln::testing {

/// The lengths of the game files the window patches, as the game ships them.
inline constexpr std::int64_t kExecutableBytes = 5823120;
inline constexpr std::int64_t kArchiveBytes = 9083900;

/// A temporary game folder with zero-filled stand-ins for the game's files.
class GameFolder {
public:
    QString Path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

    void AddZeros(const QString& name, std::int64_t size) const {
        QDir(dir_.path()).mkpath(QFileInfo(FilePath(name)).path());
        QFile file(FilePath(name));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            throw std::runtime_error("fixture");
    }
    void AddGameFiles() const {
        AddZeros(QStringLiteral("FF7.exe"), kExecutableBytes);
        AddZeros(QStringLiteral("data/menu/menu_us.lgp"), kArchiveBytes);
    }
    /// A table of these rows (GBK bytes), CR LF after each.
    void AddTable(const std::vector<std::string>& rows) const {
        QByteArray text;
        for (const std::string& row : rows) text += QByteArray::fromStdString(row) + "\r\n";
        Write(QStringLiteral("ffff.tbl"), text);
    }
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(FilePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("fixture");
    }
    QByteArray Read(const QString& name) const {
        QFile file(FilePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};

}  // namespace glyphkiln::testing
