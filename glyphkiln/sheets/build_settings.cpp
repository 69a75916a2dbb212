#include "glyphkiln/sheets/build_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "gamefolder/game_path.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/whole_file.h"

namespace glyphkiln {

namespace {

// A settings file is a few hundred bytes; anything near this is not one.
constexpr std::int64_t kMaxSettingsBytes = 64 * 1024;

const QString kRegularStyle = QStringLiteral("Regular");

// The font's style as a font list names it ("Bold", "Italic"); "Regular" for none.
QString StyleOf(const QFont& font) {
    if (!font.styleName().isEmpty()) return font.styleName();
    QStringList words;
    if (font.bold()) words += QStringLiteral("Bold");
    if (font.italic()) words += QStringLiteral("Italic");
    return words.isEmpty() ? kRegularStyle : words.join(u' ');
}

void WriteFont(QSettings& settings, const QString& group, const QFont& font) {
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("family"), font.family());
    settings.setValue(QStringLiteral("style"), StyleOf(font));
    settings.setValue(QStringLiteral("pixelSize"), font.pixelSize());
    settings.endGroup();
}

[[noreturn]] void Refuse(const QString& path, const QString& key, const QString& value) {
    throw platform::Error(
        SheetTexts::tr("\"%1\": the value \"%2\" of %3 cannot be used; correct or delete it, "
                       "or build with --defaults")
            .arg(platform::FullPath(path), value, key));
}

// A number from min to max, or `fallback` where the key is absent.
int NumberOf(const QSettings& settings, const QString& path, const QString& key, int min, int max,
             int fallback) {
    if (!settings.contains(key)) return fallback;
    const QString text = settings.value(key).toString();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max) Refuse(path, key, text);
    return value;
}

int WordOf(const QSettings& settings, const QString& path, const QString& key,
           const QStringList& words, int fallback) {
    if (!settings.contains(key)) return fallback;
    const QString text = settings.value(key).toString();
    const qsizetype index = words.indexOf(text, 0);
    if (index < 0) Refuse(path, key, text);
    return int(index);
}

QFont ReadFont(const QSettings& settings, const QString& path, const QString& group,
               const QFont& fallback) {
    const QString familyKey = group + QStringLiteral("/family");
    QString face = fallback.family();
    if (settings.contains(familyKey)) {
        face = InstalledFamily(settings.value(familyKey).toString());
        if (face.isEmpty()) Refuse(path, familyKey, settings.value(familyKey).toString());
    }
    const int pixels = NumberOf(settings, path, group + QStringLiteral("/pixelSize"), 1,
                                kMaxPixelHeight, fallback.pixelSize());
    const QString style =
        settings.value(group + QStringLiteral("/style"), StyleOf(fallback)).toString();
    // Built as the font chooser and --style build a styled font, so all three draw the same.
    return GlyphFont(face, pixels, style == kRegularStyle ? QString() : style);
}

// QSettings works on files only, and syncs those it writes to the disk. Its scratch files go to
// the user's runtime folder (XDG_RUNTIME_DIR, a tmpfs in a desktop session, where a sync costs
// nothing), else to the temporary folder.
QTemporaryDir ScratchFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        QTemporaryDir inRuntime(QDir(runtime).filePath(QStringLiteral("glyphkiln-XXXXXX")));
        if (inRuntime.isValid()) return inRuntime;
    }
    return QTemporaryDir();
}

}  // namespace

const QStringList& VariantWords() {
    static const QStringList words{QStringLiteral("youyuan"), QStringLiteral("simple"),
                                   QStringLiteral("full")};
    return words;
}

QString SettingsPath(const QString& gameFolder) {
    return gamefolder::GamePath(gameFolder, kSettingsFile);
}

// QSettings reads and writes files only: it works on a private copy, and the game folder's file
// is read and replaced by the project's file helpers.
std::string SettingsText(const GlyphStyle& style) {
    const QTemporaryDir scratch = ScratchFolder();
    const QString path = scratch.filePath(QString::fromLatin1(kSettingsFile));
    {
        QSettings settings(path, QSettings::IniFormat);
        WriteFont(settings, QStringLiteral("glyph"), style.glyphFont);
        WriteFont(settings, QStringLiteral("punctuation"), style.punctuationFont);
        settings.beginGroup(QStringLiteral("drawing"));
        settings.setValue(QStringLiteral("shadow"), ShadowWords().at(int(style.shadowMode)));
        settings.setValue(QStringLiteral("margin"), style.topMargin);
        settings.setValue(QStringLiteral("variant"), VariantWords().at(int(style.variant)));
        settings.endGroup();
        settings.sync();
        if (settings.status() != QSettings::NoError)
            throw platform::Error(SheetTexts::tr("Cannot write the settings into \"%1\"")
                                      .arg(platform::FullPath(path)));
    }
    return platform::ReadWholeFile(path, kMaxSettingsBytes);
}

bool ReadSettings(const QString& gameFolder, GlyphStyle& style) {
    const QString path = SettingsPath(gameFolder);
    if (!QFile::exists(path)) return false;
    const std::string text = platform::ReadWholeFile(path, kMaxSettingsBytes);
    const QTemporaryDir scratch = ScratchFolder();
    const QString copy = scratch.filePath(QString::fromLatin1(kSettingsFile));
    // A scratch copy, written plainly: nothing gains from putting it on the disk.
    QFile scratchFile(copy);
    if (!scratchFile.open(QIODevice::WriteOnly) ||
        scratchFile.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !scratchFile.flush())
        throw platform::Error(
            SheetTexts::tr("Cannot write the settings into \"%1\"").arg(platform::FullPath(copy)));
    scratchFile.close();
    const QSettings settings(copy, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        Refuse(path, QStringLiteral("[glyph]"), QString::fromUtf8(text.substr(0, 40)));
    GlyphStyle read = style;
    read.glyphFont = ReadFont(settings, path, QStringLiteral("glyph"), style.glyphFont);
    // A file without a punctuation font draws punctuation in its glyph font, as the window does.
    read.punctuationFont = ReadFont(settings, path, QStringLiteral("punctuation"), read.glyphFont);
    read.shadowMode = ShadowMode(WordOf(settings, path, QStringLiteral("drawing/shadow"),
                                        ShadowWords(), int(style.shadowMode)));
    read.topMargin = NumberOf(settings, path, QStringLiteral("drawing/margin"), 0, kMaxTopMargin,
                              style.topMargin);
    read.variant = Variant(WordOf(settings, path, QStringLiteral("drawing/variant"), VariantWords(),
                                  int(style.variant)));
    style = read;
    return true;
}

}  // namespace glyphkiln
