#pragma once

#include <cstddef>
#include <cstdint>

namespace reliability {

/// While it lives, the disk "fills" at the moment the process starts its `nthWrite`-th write() call
/// of at least `minBytes` bytes: from that call on no file can grow past `limitBytes`
/// (RLIMIT_FSIZE with SIGXFSZ ignored, as `ScopedFileSizeLimit`). A size limit alone would stop
/// the first of two equally long files; this lets the first land whole and the second fail
/// part-way. Not thread-safe; one at a time.
class DiskFillsAtWrite {
public:
    DiskFillsAtWrite(int nthWrite, std::size_t minBytes, std::uint64_t limitBytes);
    ~DiskFillsAtWrite();
    DiskFillsAtWrite(const DiskFillsAtWrite&) = delete;
    DiskFillsAtWrite& operator=(const DiskFillsAtWrite&) = delete;

    /// Whether the disk has filled yet.
    bool Filled() const;
};

}  // namespace reliability
