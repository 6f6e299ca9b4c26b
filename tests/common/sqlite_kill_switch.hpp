#pragma once

#include <csignal>
#include <sqlite3.h>

namespace bwtest {

// A crash at a chosen point of SQLite's file work, for tests of what a killed process leaves on disk.
// Installed as the default SQLite file system, it passes every call to the real one and counts those that
// change a file (write, truncate, sync, delete); once armed, it kills the process with SIGKILL just
// before the chosen call, so that call and everything after it never happen. Counting is deterministic:
// the same work from the same files makes the same calls.
class SqliteKillSwitch {
public:
    SqliteKillSwitch() {
        s_real = sqlite3_vfs_find(nullptr);
        s_vfs = *s_real;
        s_vfs.zName = "kill-switch";
        s_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
        s_vfs.xOpen = Open;
        s_vfs.xDelete = Delete;
        sqlite3_vfs_register(&s_vfs, 1);
    }
    ~SqliteKillSwitch() {
        sqlite3_vfs_unregister(&s_vfs);
        sqlite3_vfs_register(s_real, 1);
    }
    SqliteKillSwitch(const SqliteKillSwitch&) = delete;
    SqliteKillSwitch& operator=(const SqliteKillSwitch&) = delete;

    // Counts from zero again; the process dies at call `killAt` (1 is the next one), never when 0.
    static void Arm(int killAt) {
        s_calls = 0;
        s_killAt = killAt;
    }
    // File-changing calls made since Arm.
    static int Calls() { return s_calls; }

private:
    // The real file's state follows this header in the memory SQLite gives each open file.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static void Count() {
        if (++s_calls == s_killAt) {
            std::raise(SIGKILL);
        }
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    static const sqlite3_io_methods& Methods(sqlite3_file* file) { return *Real(file)->pMethods; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* shim = reinterpret_cast<File*>(file);
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        shim->base.pMethods = nullptr;
        shim->real->pMethods = nullptr;
        const int result = s_real->xOpen(s_real, name, shim->real, flags, outFlags);
        const sqlite3_io_methods* real = shim->real->pMethods;
        if (real == nullptr) {
            return result;
        }
        if (real->iVersion < IO.iVersion) { // it could not serve every call passed on
            real->xClose(shim->real);
            return SQLITE_CANTOPEN;
        }
        shim->base.pMethods = &IO;
        return result;
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
        Count();
        return s_real->xDelete(s_real, name, syncFolder);
    }

    static constexpr sqlite3_io_methods IO = {
        3,
        [](sqlite3_file* f) { return Methods(f).xClose(Real(f)); },
        [](sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
            return Methods(f).xRead(Real(f), out, amount, offset);
        },
        [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            Count();
            return Methods(f).xWrite(Real(f), data, amount, offset);
        },
        [](sqlite3_file* f, sqlite3_int64 size) {
            Count();
            return Methods(f).xTruncate(Real(f), size);
        },
        [](sqlite3_file* f, int flags) {
            Count();
            return Methods(f).xSync(Real(f), flags);
        },
        [](sqlite3_file* f, sqlite3_int64* size) { return Methods(f).xFileSize(Real(f), size); },
        [](sqlite3_file* f, int lock) { return Methods(f).xLock(Real(f), lock); },
        [](sqlite3_file* f, int lock) { return Methods(f).xUnlock(Real(f), lock); },
        [](sqlite3_file* f, int* out) { return Methods(f).xCheckReservedLock(Real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return Methods(f).xFileControl(Real(f), op, arg); },
        [](sqlite3_file* f) { return Methods(f).xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Methods(f).xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return Methods(f).xShmMap(Real(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return Methods(f).xShmLock(Real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { Methods(f).xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int deleteFlag) { return Methods(f).xShmUnmap(Real(f), deleteFlag); },
        [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return Methods(f).xFetch(Real(f), offset, amount, out);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
            return Methods(f).xUnfetch(Real(f), offset, page);
        },
    };

    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline int s_calls = 0;
    static inline int s_killAt = 0;
};

} // namespace bwtest
