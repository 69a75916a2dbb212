/*
 * Checks which window modules IsTrustedModule accepts, by way of a table of small changes to the
 * file system. Each row starts from the same accepted state, a module just written by the current
 * user in a folder of mode 0755, and its make step then alters the module or its folder before the
 * answer is compared. Rows that need another owner or group are passed over unless the tests run
 * as root, so an ordinary run covers fewer of them.
 */
#include "platform/program_main.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/testing/fixture_files.h"

namespace {

using platform::testing::HandOver;
using platform::testing::WriteFixture;

// A copy of the program takes a window module from outside its folder only where nobody but the
// user and the administrator could have put it or can change it.
TEST(TrustedModule, OnlyOwnFilesInFoldersNobodyElseCanChange) {
    const struct {
        const char* what;
        // Returns nothing because the ASSERT macros used in some rows need a void function.
        std::function<void(const QString& folder, const QString& module)> make;
        bool trusted;
        bool needsRoot;  // to give a file to another user or group
    } cases[] = {
        {"the user's own module", [](const QString&, const QString&) {}, true, false},
        {"a link to it",
         [](const QString& folder, const QString& module) {
             // The real file is moved away first, since a link cannot be made at a path that is
             // taken.
             QFile::rename(module, folder + QStringLiteral("/real.so"));
             QFile::link(folder + QStringLiteral("/real.so"), module);
         },
         true, false},
        {"a module others may write",
         [](const QString&, const QString& module) {
             QFile::setPermissions(module, QFile::permissions(module) | QFile::WriteOther);
         },
         false, false},
        {"a folder others may write",
         [](const QString& folder, const QString&) {
             // Turns the folder's 0755 into 0757 and leaves the module itself alone.
             QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOther);
         },
         false, false},
        // Run as root: "root" is the administrator's own group, as Debian gives every user one.
        {"a folder the user's private group may write",
         [](const QString& folder, const QString&) {
             // The uid of -1 keeps the owner. This row and the next both end with mode 0775, so
             // the group alone decides between their answers.
             ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), uid_t(-1), getegid()), 0);
             QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteGroup);
         },
         true, true},
        {"a folder another group may write",
         [](const QString& folder, const QString&) {
             // getgrnam gives null where the system has no such group, hence the check before
             // gr_gid is read.
             const group* other = getgrnam("nogroup");
             ASSERT_TRUE(other);
             ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), uid_t(-1), other->gr_gid), 0);
             QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteGroup);
         },
         false, true},
        {"a module of another user",
         [](const QString&, const QString& module) { HandOver(module, 0644); }, false, true},
        {"a folder of another user",
         [](const QString& folder, const QString&) { HandOver(folder, 0755); }, false, true},
        {"no module", [](const QString&, const QString& module) { QFile::remove(module); }, false,
         false},
        {"a folder in its place",
         [](const QString&, const QString& module) {
             QFile::remove(module);
             QDir().mkdir(module);
         },
         false, false},
    };
    for (const auto& c : cases) {
        if (c.needsRoot && geteuid() != 0) continue;
        // A new folder for each row, so that no changed mode, owner or link carries over to the
        // next.
        const QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString folder = root.filePath(QStringLiteral("modules"));
        ASSERT_TRUE(QDir().mkdir(folder));
        // Set outright because mkdir obeys the umask: with 002 the folder would start as 0775,
        // writable by its group before any row had changed it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::ExeOther);
        const QString module = folder + QStringLiteral("/tool-window.so");
        WriteFixture(module, "module");
        // Runs after the module is written, because several rows rename, remove or hand over that
        // file.
        c.make(folder, module);
        EXPECT_EQ(platform::IsTrustedModule(module), c.trusted) << c.what;
    }
}

}  // namespace
