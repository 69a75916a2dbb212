#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "glyphkiln/sheets/sheet_geometry.h"
#include "platform/testing/fixture_files.h"

namespace glyphkiln::testing {

/// The lengths of the game files the window patches, as the game ships them.
inline constexpr std::int64_t kExecutableBytes = 5823120;
inline constexpr std::int64_t kArchiveBytes = 9083900;

/// A sheet file whose bytes run through the palette's indexes, a stray byte and the background, so
/// every cell differs from its neighbours; `seed` tells sheets apart.
inline std::string PatternSheet(int seed) {
    static constexpr std::array<char, 7> kBytes{0, 1, 5, 6, 3, 9, 0};
    std::string sheet(std::size_t(kSheetFileBytes), '\0');
    for (std::size_t i = 0; i < sheet.size(); ++i)
        sheet[i] = kBytes[(i * 7 + i / kSheetWidth * 3 + std::size_t(seed)) % kBytes.size()];
    return sheet;
}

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
