#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/fixture_files.h"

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
        platform::testing::WriteFixture(FilePath(name), std::string(std::size_t(size), '\0'));
    }
    void AddGameFiles() const {
        AddZeros(QStringLiteral("FF7.exe"), kExecutableBytes);
        AddZeros(QStringLiteral("data/menu/menu_us.lgp"), kArchiveBytes);
    }
    /// A table of these rows (GBK bytes), CR LF after each.
    void AddTable(const std::vector<std::string>& rows) const {
        platform::testing::WriteFixture(FilePath(QStringLiteral("ffff.tbl")),
                                        platform::testing::TableText(rows));
    }
    void Write(const QString& name, const QByteArray& bytes) const {
        platform::testing::WriteFixture(FilePath(name), bytes.toStdString());
    }
    QByteArray Read(const QString& name) const {
        QFile file(FilePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};

}  // namespace glyphkiln::testing
