/*
 * Creates files and folders that only their owner can use. Both public functions make the missing
 * folders first, open the file with owner-only rights and then set those rights again on the
 * descriptor. One leaves the contents alone for SQLite to use; the other writes a complete new
 * file and renames it into place. Failures come back as false with the system's error text in the
 * reason.
 */
#include "platform/engine/storage/owner_only_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr mode_t OWNER_ONLY_FILE = S_IRUSR | S_IWUSR;
constexpr mode_t OWNER_ONLY_FOLDER = S_IRWXU;

// Creates the missing folders of `folder`, outermost first; folders that exist keep their rights.
bool CreateOwnerOnlyFolders(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return true;
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        return true;
    }
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !CreateOwnerOnlyFolders(folder.parent_path())) {
        return false;
    }
    // EEXIST counts as success because another process may create the folder between the stat and
    // this call.
    return ::mkdir(folder.c_str(), OWNER_ONLY_FOLDER) == 0 || errno == EEXIST;
}

} // namespace

bool MakeOwnerOnlyDatabaseFile(const std::filesystem::path& file, std::string& reason) {
    if (!CreateOwnerOnlyFolders(file.parent_path())) {
        reason = std::strerror(errno);
        return false;
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, OWNER_ONLY_FILE);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // The mode given to open applies only to a file it creates, so an existing one is narrowed
    // here.
    const bool narrowed = ::fchmod(fd, OWNER_ONLY_FILE) == 0;
    // Saved because close may overwrite errno.
    const int narrowError = errno;
    ::close(fd);
    if (!narrowed) {
        reason = std::strerror(narrowError);
        return false;
    }
    // Side files left by a crash of an older build may still be wider; missing ones need nothing.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        ::chmod((file.string() + suffix).c_str(), OWNER_ONLY_FILE);
    }
    return true;
}

bool WriteOwnerOnlyFile(const std::filesystem::path& file, std::string_view contents, std::string& reason) {
    if (!CreateOwnerOnlyFolders(file.parent_path())) {
        reason = std::strerror(errno);
        return false;
    }
    // A neighbour in the same folder stays on the same file system, which rename needs to replace
    // the target in one step.
    const std::filesystem::path written = file.string() + ".new";
    const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, OWNER_ONLY_FILE);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, OWNER_ONLY_FILE) == 0;
    for (std::size_t done = 0; ok && done < contents.size();) {
        const ssize_t count = ::write(fd, contents.data() + done, contents.size() - done);
        // A write may be partial or interrupted. Of 10 bytes, a first count of 4 leaves 6 for the
        // next round; EINTR adds 0 and retries.
        ok = count > 0 || (count < 0 && errno == EINTR);
        done += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
    }
    // Synced before the rename, so the final name never points at contents that have not reached
    // the disk.
    ok = ok && ::fsync(fd) == 0;
    const int writeError = errno;
    ::close(fd);
    if (!ok || ::rename(written.c_str(), file.c_str()) != 0) {
        reason = std::strerror(ok ? errno : writeError);
        ::unlink(written.c_str());
        return false;
    }
    return true;
}

} // namespace engine
