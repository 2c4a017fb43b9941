#pragma once
// System calls of the product made to fail as a file system or disk would, by functions of the
// same name linked into the test program before the C library's. Meant for a forked child: what
// is set here lasts for the rest of the process. POSIX only.

namespace tovalune::test {

// From now on openat refuses O_TMPFILE with EOPNOTSUPP, as a file system without unnamed files
// does, so that a save takes its hidden named file.
void RefuseUnnamedFiles();

// From now on fsync fails with error (EIO: the disk could not write the data).
void FailFsync(int error);

}  // namespace tovalune::test
