#include "glyphkiln/sheets/glyph_ink_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "glyphkiln/sheets/freetype_glyphs.h"

namespace glyphkiln {

namespace {

constexpr char kMagic[] = "glyphkiln glyph ink 1\n";
// A glyph's box on either side; Qt's path gives up on larger drawings long before.
constexpr int kMaxSide = 4096;
// A face's file holds at most this many glyphs (a CJK face has about 30,000), and is read only
// up to this size.
constexpr std::size_t kMaxGlyphs = 65536;
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
// The faces' files the folder keeps; the least recently written go first.
constexpr int kMaxFiles = 32;
// A temporary a stopped writer left is removed after this many seconds.
constexpr time_t kStaleTemporarySeconds = 3600;
constexpr int kDigestBytes = 32;

const char kTemporaryPrefix[] = ".new-";

// The folder as a descriptor when it is a folder of this user that no one else may write; -1
// otherwise.
int OpenOwnFolder(const QByteArray& path, bool make) {
    if (make) {
        // Each missing part, private to the user as the cache's base folder should be.
        for (qsizetype at = 1; at <= path.size(); ++at)
            if (at == path.size() || path[at] == '/')
                if (::mkdir(path.left(at).constData(), 0700) != 0 && errno != EEXIST) return -1;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 022) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QByteArray ReadOwnFile(int folder, const QByteArray& name) {
    const int fd =
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        info.st_size > 0 && info.st_size <= kMaxFileBytes) {
        bytes.resize(qsizetype(info.st_size));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        if (got != bytes.size()) bytes.clear();
    }
    ::close(fd);
    return bytes;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// Keeps the newest kMaxFiles faces' files and removes the temporaries stopped writers left.
void Prune(int folder) {
    const int listed = ::dup(folder);
    if (listed < 0) return;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return;
    }
    std::vector<std::pair<time_t, std::string>> files;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (name.starts_with(kTemporaryPrefix)) {
            if (now - info.st_mtime > kStaleTemporarySeconds) ::unlinkat(folder, name.c_str(), 0);
            continue;
        }
        files.emplace_back(info.st_mtime, name);
    }
    ::closedir(dir);
    if (files.size() <= std::size_t(kMaxFiles)) return;
    std::sort(files.begin(), files.end());
    for (std::size_t i = 0; i + kMaxFiles < files.size(); ++i)
        ::unlinkat(folder, files[i].second.c_str(), 0);
}

QByteArray FileName(const QByteArray& key) {
    return QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32) + ".ink";
}

template <typename T>
bool Take(const char*& at, const char* end, T& value) {
    if (std::size_t(end - at) < sizeof(T)) return false;
    value = qFromLittleEndian<T>(at);
    at += sizeof(T);
    return true;
}

template <typename T>
void Put(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, qsizetype(sizeof(T)));
}

}  // namespace

bool ParseInkFile(const QByteArray& bytes, const QByteArray& key,
                  std::unordered_map<unsigned, CoverageMask>& masks) {
    // The magic, the key and its blank line, the records, and the digest of all before it.
    const QByteArray head = kMagic + key + '\n';
    if (bytes.size() < head.size() + 4 + kDigestBytes || !bytes.startsWith(head)) return false;
    const QByteArrayView body(bytes.constData(), bytes.size() - kDigestBytes);
    if (QCryptographicHash::hash(body, QCryptographicHash::Sha256) != bytes.right(kDigestBytes))
        return false;
    const char* at = body.data() + head.size();
    const char* const end = body.data() + body.size();
    quint32 count = 0;
    if (!Take(at, end, count) || count > kMaxGlyphs) return false;
    std::unordered_map<unsigned, CoverageMask> read;
    read.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint32 glyph = 0;
        qint16 left = 0, top = 0;
        quint16 width = 0, height = 0;
        if (!Take(at, end, glyph) || !Take(at, end, left) || !Take(at, end, top) ||
            !Take(at, end, width) || !Take(at, end, height))
            return false;
        const std::size_t peaks = std::size_t(width) + height;
        if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
            std::size_t(end - at) < peaks)
            return false;
        CoverageMask mask;
        mask.left = left;
        mask.top = top;
        mask.width = width;
        mask.height = height;
        mask.peaks.assign(at, at + peaks);
        at += peaks;
        if (!read.emplace(glyph, std::move(mask)).second) return false;
    }
    if (at != end) return false;
    masks = std::move(read);
    return true;
}

QByteArray InkFileText(const QByteArray& key,
                       const std::unordered_map<unsigned, CoverageMask>& masks) {
    QByteArray out = kMagic + key + '\n';
    std::vector<unsigned> glyphs;
    glyphs.reserve(masks.size());
    for (const auto& [glyph, mask] : masks) glyphs.push_back(glyph);
    std::sort(glyphs.begin(), glyphs.end());  // the same glyphs make the same file
    if (glyphs.size() > kMaxGlyphs) glyphs.resize(kMaxGlyphs);
    Put(out, quint32(glyphs.size()));
    for (const unsigned glyph : glyphs) {
        const CoverageMask& mask = masks.at(glyph);
        Put(out, quint32(glyph));
        Put(out, qint16(mask.left));
        Put(out, qint16(mask.top));
        Put(out, quint16(mask.width));
        Put(out, quint16(mask.height));
        out.append(reinterpret_cast<const char*>(mask.peaks.data()), qsizetype(mask.peaks.size()));
    }
    return out + QCryptographicHash::hash(out, QCryptographicHash::Sha256);
}

GlyphInkCache::GlyphInkCache(QString folder, Use use) : folder_(std::move(folder)), use_(use) {}

GlyphInkCache::~GlyphInkCache() { Save(); }

QString GlyphInkCache::DefaultFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!base.startsWith(u'/')) {
        const QString home = qEnvironmentVariable("HOME");
        if (!home.startsWith(u'/')) return {};
        base = home + QStringLiteral("/.cache");
    }
    return base + QStringLiteral("/glyphkiln-rosterpen/ink");
}

GlyphInkCache::FaceInk& GlyphInkCache::Entry(const FreeTypeFace& face, int ascent) {
    const QByteArray key = FaceIdentity(face) + "ascent " + QByteArray::number(ascent) + '\n';
    const auto found = std::find_if(faces_.begin(), faces_.end(),
                                    [&](const FaceInk& entry) { return entry.key == key; });
    if (found != faces_.end()) return *found;
    FaceInk& entry = faces_.emplace_back();
    entry.key = key;
    if (folder_.isEmpty()) return entry;
    const int folder = OpenOwnFolder(QFile::encodeName(folder_), false);
    if (folder < 0) return entry;
    // A file that does not read whole for this key is as none: it is written anew.
    if (!ParseInkFile(ReadOwnFile(folder, FileName(key)), key, entry.masks)) entry.masks.clear();
    ::close(folder);
    return entry;
}

const CoverageMask* GlyphInkCache::Find(const FreeTypeFace& face, int ascent, unsigned glyph) {
    FaceInk& entry = Entry(face, ascent);
    const auto found = entry.masks.find(glyph);
    return found == entry.masks.end() ? nullptr : &found->second;
}

void GlyphInkCache::Add(const FreeTypeFace& face, int ascent, unsigned glyph,
                        const CoverageMask& mask) {
    if (folder_.isEmpty() || use_ == Use::TakeOnly || mask.width <= 0 || mask.height <= 0 ||
        mask.width > kMaxSide || mask.height > kMaxSide)
        return;
    FaceInk& entry = Entry(face, ascent);
    if (entry.masks.size() >= kMaxGlyphs || entry.masks.contains(glyph)) return;
    CoverageMask kept;
    kept.left = mask.left;
    kept.top = mask.top;
    kept.width = mask.width;
    kept.height = mask.height;
    kept.peaks = mask.peaks;
    entry.masks.emplace(glyph, std::move(kept));
    entry.changed = true;
}

void GlyphInkCache::Save() {
    if (std::none_of(faces_.begin(), faces_.end(), [](const FaceInk& f) { return f.changed; }))
        return;
    const int folder = OpenOwnFolder(QFile::encodeName(folder_), true);
    if (folder < 0) return;
    for (FaceInk& entry : faces_) {
        if (!entry.changed) continue;
        entry.changed = false;
        // Glyphs another job kept meanwhile stay.
        std::unordered_map<unsigned, CoverageMask> theirs;
        if (ParseInkFile(ReadOwnFile(folder, FileName(entry.key)), entry.key, theirs))
            entry.masks.merge(theirs);
        const QByteArray name = FileName(entry.key);
        const QByteArray temporary =
            kTemporaryPrefix + QByteArray::number(::getpid()) + '-' +
            QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        const int fd = ::openat(folder, temporary.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) continue;
        const bool written = WriteAll(fd, InkFileText(entry.key, entry.masks));
        if (::close(fd) != 0 || !written ||
            ::renameat(folder, temporary.constData(), folder, name.constData()) != 0)
            ::unlinkat(folder, temporary.constData(), 0);
    }
    Prune(folder);
    ::close(folder);
}

}  // namespace glyphkiln
