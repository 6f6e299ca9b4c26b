/*
 * Loads a fixed-size binary key from a file, creating the file when there is none. LoadOrCreate
 * acts on what ReadKey reports: a found key is returned, a failure ends the call with the file's
 * content untouched, and a missing or damaged file leads to WriteKey and a second read. The key
 * returned is therefore one that was read from disk. Reasons for failure travel back through
 * `problem`.
 */
#include "platform/sdk/key_file.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/sdk/token_cipher.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform_sdk {
namespace {

using engine::Log;

constexpr mode_t OWNER_ONLY = 0600;

// Owns a file descriptor and closes it on every return path; a negative one, from a failed open,
// is left alone.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) {
            close(_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

std::string Failure(const char* what, const std::filesystem::path& path) {
    // Reads errno, so it has to be called before another system call replaces the value.
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Damaged means the file was examined and may be replaced; Failed means its state is unknown, so
// it must not be overwritten.
enum class Read { Found, Missing, Damaged, Failed };

Read ReadKey(const std::filesystem::path& path, CryptoPP::SecByteBlock& key, std::string& problem) {
    // O_NOFOLLOW makes a symbolic link at this path an error, reported as Failed.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (file.Get() < 0) {
        if (errno == ENOENT) {
            return Read::Missing;
        }
        problem = Failure("cannot open", path);
        return Read::Failed;
    }
    struct stat status {};
    // Inspects the open descriptor rather than the path, so the checks and the read concern the
    // same file even if the path is replaced meanwhile.
    if (fstat(file.Get(), &status) != 0) {
        problem = Failure("cannot inspect", path);
        return Read::Failed;
    }
    // Only type and length are checked; a file of the right size with other content passes as a
    // key.
    if (!S_ISREG(status.st_mode) || status.st_size != static_cast<off_t>(TokenCipher::KEY_SIZE)) {
        return Read::Damaged;
    }
    if ((status.st_mode & 0777) != OWNER_ONLY) {
        Log::Warning("Token key: " + path.string() +
                     " was open to other users; now only its owner may read it");
        fchmod(file.Get(), OWNER_ONLY);
    }
    key.New(TokenCipher::KEY_SIZE);
    if (read(file.Get(), key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
        problem = Failure("cannot read", path);
        return Read::Failed;
    }
    return Read::Found;
}

// Written whole to a private temporary file first, so no reader ever sees half a key. `replace` puts it
// over a damaged file; otherwise it is linked in only where no file is, and a key that another process
// wrote meanwhile wins.
bool WriteKey(const std::filesystem::path& path, const CryptoPP::SecByteBlock& key, bool replace,
              std::string& problem) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::string temporary = path.string() + ".XXXXXX";
    // mkostemp writes the chosen name into `temporary`. The file lies in the target's directory
    // because rename and link cannot cross file systems.
    const Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0) {
        problem = Failure("cannot create a file beside", path);
        return false;
    }
    // The data is synced before the file gets its final name, so a crash should not leave that
    // name on an unwritten key.
    const bool written = fchmod(file.Get(), OWNER_ONLY) == 0 &&
                         write(file.Get(), key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
                         fsync(file.Get()) == 0;
    // EEXIST counts as success: the other process's key stays, and the caller picks it up by
    // reading back.
    const bool placed =
        written && (replace ? rename(temporary.c_str(), path.c_str()) == 0
                            : (link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST));
    if (!placed) {
        problem = Failure("cannot write", path);
    }
    // After link this drops the second name; after rename the name is already gone and the call
    // has no effect. It follows Failure, which needs errno intact.
    unlink(temporary.c_str());
    return placed;
}

} // namespace

std::optional<CryptoPP::SecByteBlock> KeyFile::LoadOrCreate(const std::filesystem::path& path,
                                                            std::string& problem) {
    CryptoPP::SecByteBlock key;
    switch (ReadKey(path, key, problem)) {
    case Read::Found:
        return key;
    case Read::Failed:
        return std::nullopt;
    case Read::Damaged:
        Log::Warning("Token key: " + path.string() +
                     " is damaged; a new key replaces it and stored tokens need a new sign-in");
        if (!WriteKey(path, TokenCipher::MakeKey(), true, problem)) {
            return std::nullopt;
        }
        break;
    case Read::Missing:
        if (!WriteKey(path, TokenCipher::MakeKey(), false, problem)) {
            return std::nullopt;
        }
        break;
    }
    // Read back: after a race with another process this is the key that won.
    if (ReadKey(path, key, problem) != Read::Found) {
        // ReadKey sets no text for Missing or Damaged, so one is supplied here.
        problem = problem.empty() ? "cannot read back " + path.string() : problem;
        return std::nullopt;
    }
    return key;
}

} // namespace platform_sdk
