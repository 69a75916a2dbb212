#include "glyphkiln/sheets/glyph_ink_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <string>
#include <utility>

#include "glyphkiln/sheets/freetype_glyphs.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "platform/error.h"
#include "platform/session/folder_session.h"
#include "platform/session/sha256.h"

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
// The SHA-256 of everything before it, in hexadecimal, ends a file.
constexpr qsizetype kDigestBytes = 64;

// A cache file is written on its own, never through a link.
platform::FileKind InkFileKind() {
    platform::FileKind kind;
    kind.what = SheetTexts::tr("a glyph-ink cache file");
    kind.ownFile = true;
    return kind;
}

// Whether a folder the session opened is this user's, and no one else may write it: only then
// are its files the user's own to trust and its names the user's to replace.
bool IsOwnFolder(const platform::FolderSession& session, platform::FolderId folder) {
    struct stat info {};
    return ::fstat(session.DescriptorOf(folder), &info) == 0 && info.st_uid == ::geteuid() &&
           (info.st_mode & 022) == 0;
}

// Each missing part of the path, private to the user as a cache's base folder should be.
void MakePrivateFolder(const QByteArray& path) {
    for (qsizetype at = 1; at <= path.size(); ++at)
        if (at == path.size() || path[at] == '/') ::mkdir(path.left(at).constData(), 0700);
}

// Keeps the newest kMaxFiles faces' files. (The temporaries a stopped job left go with the
// session's recovery of the folder, as in every folder a job writes.)
void Prune(platform::FolderSession& session, platform::FolderId folder) {
    platform::Env& env = session.Environment();
    const int fd =
        env.OpenAt(session.DescriptorOf(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        env.Close(fd);
        return;
    }
    std::vector<std::pair<time_t, std::string>> files;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (env.StatAt(::dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (name.ends_with(".ink")) files.emplace_back(info.st_mtime, name);
    }
    if (files.size() > std::size_t(kMaxFiles)) {
        std::sort(files.begin(), files.end());
        for (std::size_t i = 0; i + kMaxFiles < files.size(); ++i)
            env.UnlinkAt(::dirfd(dir), files[i].second.c_str());
    }
    ::closedir(dir);
}

QByteArray FileName(const QByteArray& key) {
    return QByteArray::fromStdString(platform::Sha256Hex(key.toStdString()).substr(0, 32)) + ".ink";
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
    if (platform::Sha256Hex(std::string_view(body.data(), std::size_t(body.size()))) !=
        bytes.right(kDigestBytes).toStdString())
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
    return out + QByteArray::fromStdString(platform::Sha256Hex(
                     std::string_view(out.constData(), std::size_t(out.size()))));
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
    // Asked for every glyph of a check: compared, not built, until a face is new.
    const QByteArray& identity = FaceIdentity(face);
    const auto found = std::find_if(faces_.begin(), faces_.end(), [&](const FaceInk& entry) {
        return entry.ascent == ascent && entry.identity == identity;
    });
    if (found != faces_.end()) return *found;
    FaceInk& entry = faces_.emplace_back();
    entry.identity = identity;
    entry.ascent = ascent;
    entry.key = identity + "ascent " + QByteArray::number(ascent) + '\n';
    const QByteArray& key = entry.key;
    if (folder_.isEmpty()) return entry;
    try {
        platform::FolderSession session;
        const platform::FolderId folder = session.Open(folder_, platform::FolderUse::Read);
        // A file that does not read whole for this key is as none: it is written anew.
        if (IsOwnFolder(session, folder) &&
            !ParseInkFile(QByteArray::fromStdString(session.Read(
                              folder, QString::fromLatin1(FileName(key)), kMaxFileBytes)),
                          key, entry.masks))
            entry.masks.clear();
    } catch (const platform::Error&) {
        // No folder or no file yet, or one not to be read: nothing kept.
    }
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
    MakePrivateFolder(QFile::encodeName(folder_));
    try {
        platform::FolderSession session;
        // An output's folder is locked and recovered: two checks keep their ink one after the
        // other, and a killed one's temporary goes with the next.
        const platform::FolderId folder = session.Open(folder_, platform::FolderUse::Read);
        if (!IsOwnFolder(session, folder)) return;
        std::vector<std::pair<FaceInk*, platform::PlaceId>> changed;
        for (FaceInk& entry : faces_)
            if (entry.changed)
                changed.emplace_back(
                    &entry, session.Output(folder, QString::fromLatin1(FileName(entry.key)),
                                           InkFileKind()));
        session.Begin(nullptr);
        for (auto& [entry, place] : changed) {
            entry->changed = false;
            // Glyphs another job kept meanwhile stay.
            std::unordered_map<unsigned, CoverageMask> theirs;
            if (session.Exists(place) &&
                ParseInkFile(QByteArray::fromStdString(session.ReadOutput(place, kMaxFileBytes)),
                             entry->key, theirs))
                entry->masks.merge(theirs);
            const QByteArray text = InkFileText(entry->key, entry->masks);
            const platform::NewContent file{
                place, std::string_view(text.constData(), std::size_t(text.size()))};
            session.Replace({&file, 1});
        }
        Prune(session, folder);
    } catch (const platform::Error&) {
        // A cache that cannot be written (a full disk, a folder not the user's): the next check
        // rasterises again.
    }
}

}  // namespace glyphkiln
