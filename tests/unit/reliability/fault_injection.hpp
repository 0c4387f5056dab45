#pragma once
// File-system failures on demand for the saves under test. The test binary
// is linked with --wrap for open, write, fsync, close and rename, so these
// calls from our code pass through here; with no fault armed, or for a path
// outside the armed folder, each goes straight to the C library.
#include <string>

namespace pebble::test {

enum class FsFault {
    CreateDenied,     // the folder does not let us create a file (EACCES)
    ReadOnlyFs,       // the folder is on a read-only file system (EROFS)
    DiskFullOnWrite,  // a short write, then ENOSPC
    DiskFullOnSync,   // the data does not reach the disk (ENOSPC from fsync)
    ErrorOnClose,     // a deferred write error reported by close (EIO)
    RenameFails,      // the new file cannot replace the old one (EIO)
    ReadDenied,       // files may not be opened for reading (EACCES), whoever runs the test
};

const char* Describe(FsFault fault);
// strerror of the errno the fault gives.
std::string ErrnoText(FsFault fault);

// Arms one fault for the files under `folder` for the guard's lifetime.
class ScopedFault {
public:
    ScopedFault(FsFault fault, const std::string& folder);
    ~ScopedFault();
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;
};

}  // namespace pebble::test
