#include "platform/session/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>

#include "platform/error.h"
#include "platform/file_errors.h"
#include "platform/platform_texts.h"
#include "platform/regular_file.h"

namespace platform {

std::string ReadWholeFile(const QString& path, std::int64_t maxBytes) {
    // The look by name gives its refusal before anything is opened; then the file is opened
    // without blocking and what was opened is checked too: a FIFO put at the name since the look
    // would hang the reader.
    CheckRegularFile(path, maxBytes);
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) ThrowCannotOpen(path, SystemReason(errno), KindOfErrno(errno));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ThrowCannotOpen(path, file.errorString());
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) ThrowCannotOpen(path, SystemReason(errno));
    CheckRegularMode(path, st.st_mode, st.st_size, maxBytes);
    // Read straight into the one buffer the caller keeps: no second copy of a large file. The
    // file may have grown since it was looked at, so never more than the bound is read.
    std::string bytes(size_t(std::clamp<qint64>(file.size(), 0, maxBytes)), '\0');
    qint64 got = 0;
    for (;;) {
        if (got == qint64(bytes.size())) {
            if (got > maxBytes) {
                ThrowCannotOpen(path, PlatformTexts::tr("It holds more than the %1 bytes it can "
                                                        "hold here.")
                                          .arg(qint64(maxBytes)));
            }
            bytes.resize(size_t(std::min<qint64>(std::max<qint64>(2 * got, 4096), maxBytes + 1)));
        }
        const qint64 n = file.read(bytes.data() + got, qint64(bytes.size()) - got);
        if (n <= 0) break;
        got += n;
    }
    bytes.resize(size_t(got));
    if (file.error() != QFileDevice::NoError) ThrowCannotOpen(path, file.errorString());
    return bytes;
}

}  // namespace platform
