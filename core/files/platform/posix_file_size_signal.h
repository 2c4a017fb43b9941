#pragma once
// Keeping the file-size limit from killing a save: while SIGXFSZ is ignored, a write past the
// limit fails with EFBIG instead, which the save reports ("ファイルが大きすぎます") and recovers
// from by keeping the old file.

namespace tovalune::platform {

// While any such object lives, SIGXFSZ is ignored if its action was the default one; the default
// comes back with the last of them. A program that chose its own action for SIGXFSZ keeps it.
class FileSizeSignalIgnored {
  public:
    FileSizeSignalIgnored();
    ~FileSizeSignalIgnored();
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;
};

}  // namespace tovalune::platform
