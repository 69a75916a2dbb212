#include "platform/testing/suite_fonts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

namespace platform::testing {

namespace {

// The font files of the packages the suite installs, by name, wherever fontconfig finds them:
// fonts-wqy-microhei, fonts-dejavu-core, fonts-noto-cjk (Sans and Serif, regular and bold) and
// fonts-arphic-ukai. Any other face (fonts-wqy-zenhei, a desktop's own) stays out.
const char* const kSuiteFontFiles[] = {
    "wqy-microhei.ttc",         "DejaVuSans.ttf",          "DejaVuSans-Bold.ttf",
    "DejaVuSansMono.ttf",       "DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf",
    "DejaVuSerif-Bold.ttf",     "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc",
    "NotoSerifCJK-Regular.ttc", "NotoSerifCJK-Bold.ttc",   "ukai.ttc",
};

const char* const kFontFileEndings[] = {".ttf",  ".TTF",   ".ttc", ".otf",    ".otc",
                                        ".pfb",  ".pfa",   ".pcf", ".pcf.gz", ".bdf",
                                        ".woff", ".woff2", ".t1"};

QString Escaped(QString text) {
    return text.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;"));
}

}  // namespace

void UseSuiteFonts() {
    // The system's configuration brings its rendering rules (hinting, smoothing) and font
    // folders; the selection below then rejects every file but the suite's.
    QString config = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        "<fontconfig>\n  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n");
    const QString extra = qEnvironmentVariable("GLYPHKILN_TEST_FONT_DIRS");
    for (const QString& dir : extra.split(u':', Qt::SkipEmptyParts))
        config += QStringLiteral("  <dir>%1</dir>\n").arg(Escaped(dir));
    config += QStringLiteral("  <selectfont>\n    <acceptfont>\n");
    for (const char* file : kSuiteFontFiles)
        config += QStringLiteral("      <glob>*/%1</glob>\n").arg(QLatin1String(file));
    // Rejected by the endings of font files: a glob matching the folders too would hide the
    // accepted files inside them.
    config += QStringLiteral("    </acceptfont>\n    <rejectfont>\n");
    for (const char* ending : kFontFileEndings)
        config += QStringLiteral("      <glob>*%1</glob>\n").arg(QLatin1String(ending));
    config += QStringLiteral("    </rejectfont>\n  </selectfont>\n</fontconfig>\n");
    // Named after its content, so that every run and every concurrent suite shares one file and
    // nothing piles up in the temporary folder; written whole, so nobody reads half of it.
    const QByteArray bytes = config.toUtf8();
    const QString path = QDir::temp().filePath(
        QStringLiteral("glyphkiln-test-fonts-%1.conf")
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16))));
    if (!QFile::exists(path)) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(bytes);
        if (!file.commit()) return;
    }
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
}

}  // namespace platform::testing
