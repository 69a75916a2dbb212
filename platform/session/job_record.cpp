/*
 * Writes a job record as lines of blank-separated words and reads such text back, accepting it
 * whole or not at all. JobRecordText writes the fields as they stand; ParseJobRecord checks each
 * word before the record is returned, since its names decide which files a later job moves,
 * patches or removes. Changes refer to folders by their position, so the folder lines come first
 * and their order has meaning. The small helpers for names, digests, hex and numbers serve several
 * kinds of line, and nothing here opens a file.
 */
#include "platform/session/job_record.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <cstring>
#include <limits>

#include "platform/session/sha256.h"

namespace platform {

namespace {

// The record's text: a fixed first line, a line per folder and per file, a last line. Names are
// percent-encoded, so no blank or line break of a name can split a line.
constexpr char kHeader[] = "glyphkiln-rosterpen job record 2";
constexpr char kJobWord[] = "job";
constexpr char kFolderWord[] = "folder";
constexpr char kReplaceWord[] = "replace";
constexpr char kPatchWord[] = "patch";
constexpr char kRemoveWord[] = "remove";
constexpr char kEnd[] = "end";
constexpr char kNone[] = "-";
constexpr int kRandomLetters = 6;
// SHA-256 gives 256 bits, which at four bits a hex digit make 64 digits.
constexpr qsizetype kDigestHexLength = 64;
// A job of ours patches a few bytes of a file at a time.
constexpr qsizetype kMostPatchBytes = 64;
constexpr qsizetype kMostJobLetters = 64;

QByteArray Name(const QString& name) { return QFile::encodeName(name).toPercentEncoding(); }

// Undoes Name. The caller must check the result, not the word: "a%2Fb" holds no slash until it is
// decoded here.
QString NameOf(const QByteArray& word) {
    return QFile::decodeName(QByteArray::fromPercentEncoding(word));
}

// A name a record may give: one entry of its folder.
bool IsPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// Only lowercase digits pass, so a digest has a single spelling and can be compared as text.
bool IsDigest(const QByteArray& word) {
    if (word.size() != kDigestHexLength) return false;
    for (const char c : word)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Two digits make a byte, so 64 bytes allow at most 128 digits, and an empty or odd-length word is
// refused. The check must come before QByteArray::fromHex, which skips characters that are not hex
// instead of failing.
bool IsHex(const QByteArray& word) {
    if (word.isEmpty() || word.size() % 2 != 0 || word.size() > 2 * kMostPatchBytes) return false;
    for (const char c : word)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A file of its folder that a record may change: none of ours.
bool MayChange(const QString& name) {
    // The shorter prefix covers both the journal and the temporaries, so a record cannot name
    // either as the file to be changed.
    return IsPlainName(name) && !name.startsWith(QLatin1String(".glyphkiln-rosterpen"));
}

// The largest 64-bit number, 18446744073709551615, has 20 digits. The digit check refuses signs
// and blanks that toULongLong might accept; a 20-digit number that is still too large is caught by
// `ok`.
bool ToNumber(const QByteArray& word, qulonglong& value) {
    if (word.isEmpty() || word.size() > 20) return false;
    for (const char c : word)
        if (c < '0' || c > '9') return false;
    bool ok = false;
    value = word.toULongLong(&ok);
    return ok;
}

}  // namespace

// Matches the prefix, six letters or digits, a dot and at least one more character, as in
// ".glyphkiln-rosterpen-tmp.aB3xY9.roster". The prefix is escaped because its dots would otherwise
// match anything. A slash in the tail would match too, so ParseJobRecord also asks IsPlainName.
bool IsTemporaryName(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^%1[A-Za-z0-9]{%2}\\..+$")
            .arg(QRegularExpression::escape(QLatin1String(kTemporaryPrefix)))
            .arg(kRandomLetters),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch();
}

QByteArray ContentDigest(std::string_view bytes) {
    return QByteArray::fromStdString(Sha256Hex(bytes));
}

// Checks nothing itself. A `folder` number in a later line is an index into the folder lines,
// counted from 0 in the order written here.
QByteArray JobRecordText(const JobRecord& record) {
    QByteArray text = QByteArray(kHeader) + '\n';
    text += QByteArray(kJobWord) + ' ' + record.job + ' ' + QByteArray::number(record.here) + '\n';
    for (const RecordFolder& folder : record.folders)
        text += QByteArray(kFolderWord) + ' ' + QByteArray::number(qulonglong(folder.device)) +
                ' ' + QByteArray::number(qulonglong(folder.inode)) + ' ' + Name(folder.path) + '\n';
    // ParseJobRecord turns "-" back into an empty field. No real old name or digest can be
    // mistaken for it, as neither has that form.
    const auto orNone = [](const QByteArray& word) {
        return word.isEmpty() ? QByteArray(kNone) : word;
    };
    // An empty newName is what marks a removal: it gets the five-word line, any other change the
    // seven-word one.
    for (const RecordReplacement& file : record.replacements)
        text += file.newName.isEmpty()
                    ? QByteArray(kRemoveWord) + ' ' + QByteArray::number(file.folder) + ' ' +
                          Name(file.name) + ' ' + Name(file.oldName) + ' ' + file.oldDigest + '\n'
                    : QByteArray(kReplaceWord) + ' ' + QByteArray::number(file.folder) + ' ' +
                          Name(file.name) + ' ' + Name(file.newName) + ' ' + file.newDigest + ' ' +
                          orNone(file.oldName.isEmpty() ? QByteArray() : Name(file.oldName)) + ' ' +
                          orNone(file.oldDigest) + '\n';
    for (const RecordPatch& file : record.patches) {
        text += QByteArray(kPatchWord) + ' ' + QByteArray::number(file.folder) + ' ' +
                Name(file.name) + ' ' + file.oldDigest + ' ' + file.newDigest;
        // Each patch is one word of offset, old bytes and new bytes: "A" becoming "B" at offset 16
        // is written 16:41:42.
        for (const BytePatch& bytes : file.bytes)
            text += ' ' + QByteArray::number(qlonglong(bytes.offset)) + ':' +
                    QByteArray::fromStdString(bytes.oldBytes).toHex() + ':' +
                    QByteArray::fromStdString(bytes.newBytes).toHex();
        text += '\n';
    }
    return text + kEnd + '\n';
}

std::optional<JobRecord> ParseJobRecord(const QByteArray& text) {
    // Checked before the split, so that an oversized text is not cut into pieces first.
    if (text.size() > kMostRecordBytes) return std::nullopt;
    const QList<QByteArray> lines = text.split('\n');
    // The text ends with a line break, so the last piece is empty.
    if (lines.size() < 4 || lines.first() != kHeader || lines[lines.size() - 2] != kEnd ||
        !lines.last().isEmpty())
        return std::nullopt;
    JobRecord record;
    const QList<QByteArray> jobWords = lines[1].split(' ');
    if (jobWords.size() != 3 || jobWords[0] != kJobWord || jobWords[1].isEmpty() ||
        jobWords[1].size() > kMostJobLetters)
        return std::nullopt;
    // The cast matters: std::isalnum is undefined for a negative char, which a byte above 127 can
    // be.
    for (const char c : jobWords[1])
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    record.job = jobWords[1];
    qulonglong here = 0;
    // Only its form can be checked yet; whether it points at a folder is known after the loop.
    if (!ToNumber(jobWords[2], here)) return std::nullopt;

    QSet<QString> seen;  // every name of a folder once: no file is two things
    // The key joins the folder's index and the name, as in "0/roster". It cannot be ambiguous,
    // because the callers' earlier checks have already refused names with a slash.
    const auto once = [&seen](int folder, const QString& name) {
        const QString key = QString::number(folder) + QLatin1Char('/') + name;
        if (seen.contains(key)) return false;
        seen.insert(key);
        return true;
    };
    // Stops before the end word and the empty last piece. With one folder and one patch the text
    // splits into six pieces, and the loop visits 2 and 3.
    for (qsizetype i = 2; i + 2 < lines.size(); ++i) {
        const QList<QByteArray> words = lines[i].split(' ');
        // Folder lines are refused once a change has been read, so the list is complete before an
        // index is used.
        if (words[0] == kFolderWord) {
            qulonglong device = 0, inode = 0;
            if (words.size() != 4 || !record.replacements.empty() || !record.patches.empty() ||
                !ToNumber(words[1], device) || !ToNumber(words[2], inode))
                return std::nullopt;
            const QString path = NameOf(words[3]);
            if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0))) return std::nullopt;
            record.folders.push_back({path, dev_t(device), ino_t(inode)});
            continue;
        }
        qulonglong folder = 0;
        // The index is compared with the folders read so far, so a change before its folder line
        // is refused.
        if (words.size() < 2 || !ToNumber(words[1], folder) || folder >= record.folders.size())
            return std::nullopt;
        if (words[0] == kReplaceWord) {
            if (words.size() != 7) return std::nullopt;
            RecordReplacement file;
            file.folder = int(folder);
            file.name = NameOf(words[2]);
            file.newName = NameOf(words[3]);
            file.newDigest = words[4];
            if (words[5] != kNone) file.oldName = NameOf(words[5]);
            if (words[6] != kNone) file.oldDigest = words[6];
            // Only temporaries of ours are moved, and only onto a file that is none of ours.
            if (!MayChange(file.name) || !IsPlainName(file.newName) ||
                !IsTemporaryName(file.newName) || !IsDigest(file.newDigest) ||
                file.oldName.isEmpty() != file.oldDigest.isEmpty() ||
                (!file.oldName.isEmpty() &&
                 (!IsPlainName(file.oldName) || !IsTemporaryName(file.oldName) ||
                  !IsDigest(file.oldDigest))) ||
                !once(file.folder, file.name) || !once(file.folder, file.newName) ||
                (!file.oldName.isEmpty() && !once(file.folder, file.oldName)))
                return std::nullopt;
            record.replacements.push_back(std::move(file));
        } else if (words[0] == kRemoveWord) {
            // A file removed with the group, its old content kept under a temporary of ours.
            if (words.size() != 5) return std::nullopt;
            // newName and newDigest stay empty, which is how a removal is told from a replacement.
            RecordReplacement file;
            file.folder = int(folder);
            file.name = NameOf(words[2]);
            file.oldName = NameOf(words[3]);
            file.oldDigest = words[4];
            if (!MayChange(file.name) || !IsPlainName(file.oldName) ||
                !IsTemporaryName(file.oldName) || !IsDigest(file.oldDigest) ||
                !once(file.folder, file.name) || !once(file.folder, file.oldName))
                return std::nullopt;
            record.replacements.push_back(std::move(file));
        } else if (words[0] == kPatchWord) {
            // Five fixed words, then at least one patch and at most 64.
            if (words.size() < 6 || words.size() > 5 + kMostPatchBytes) return std::nullopt;
            RecordPatch file;
            file.folder = int(folder);
            file.name = NameOf(words[2]);
            file.oldDigest = words[3];
            file.newDigest = words[4];
            if (!MayChange(file.name) || !IsDigest(file.oldDigest) || !IsDigest(file.newDigest) ||
                !once(file.folder, file.name))
                return std::nullopt;
            for (qsizetype w = 5; w < words.size(); ++w) {
                const QList<QByteArray> parts = words[w].split(':');
                qulonglong offset = 0;
                // Halving the largest offset leaves room to add a patch's length without overflow.
                // Equal hex lengths keep the file's size unchanged by a patch.
                if (parts.size() != 3 || !ToNumber(parts[0], offset) ||
                    offset > qulonglong(std::numeric_limits<std::int64_t>::max() / 2) ||
                    !IsHex(parts[1]) || parts[1].size() != parts[2].size() || !IsHex(parts[2]))
                    return std::nullopt;
                file.bytes.push_back({std::int64_t(offset),
                                      QByteArray::fromHex(parts[1]).toStdString(),
                                      QByteArray::fromHex(parts[2]).toStdString()});
            }
            record.patches.push_back(std::move(file));
        } else {
            // An unknown kind of line refuses the whole record; skipping it would leave a job half
            // described.
            return std::nullopt;
        }
    }
    // A record without a folder or without a change describes no job, and `here` must be one of
    // the folders listed.
    if (record.folders.empty() || here >= record.folders.size() ||
        (record.replacements.empty() && record.patches.empty()))
        return std::nullopt;
    record.here = int(here);
    return record;
}

}  // namespace platform
