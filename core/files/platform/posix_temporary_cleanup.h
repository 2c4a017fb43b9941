#pragma once
// Removing this process's own named temporary files when a signal ends it.

#include <string>

namespace tovalune::platform {

// Makes the file name in the open folder folderFd, which must stay open, and, while the object
// lives, removes it should any signal a handler can catch end the process (SIGINT, SIGTERM,
// SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, the real-time ones and every other whose default action
// ends it); the signal is then raised again, so the process ends as the signal would have ended
// it. Only signals whose action is the default one are caught, and only while such a file
// exists; the former actions come back with the last of them. Only a file this object created is
// ever removed.
class RemovedOnSignal {
  public:
    RemovedOnSignal() = default;
    // Ends the guard; the file itself stays unless Remove or Rename dealt with it.
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

    // Returns the open descriptor, or -1 with errno set (EEXIST when name is taken).
    int Create(int folderFd, const std::string& name);
    // The same for a file that exists under the name source (resolved from the working folder,
    // links followed), which gets name as a second name; returns 0 or -1 with errno set.
    int Link(int folderFd, const std::string& name, const std::string& source);
    // Gives the file the name target in the same folder, replacing what is there when replace,
    // and failing with EEXIST otherwise (in one step where the file system has a no-replace rename
    // or hard links; on one with neither, such as FAT, by a look just before the rename); the guard
    // ends either way, before the name changes.
    // Returns 0 or -1 with errno set; on failure the file keeps its hidden name (Remove it).
    int Rename(const std::string& target, bool replace);
    // Removes the file, and ends the guard.
    void Remove();

  private:
    // Makes the file by make (which returns -1 with errno set on failure) under the guard.
    template <class Make>
    int Guarded(int folderFd, const std::string& name, Make make);
    void Release();

    int folderFd_ = -1;
    std::string name_;
    int slot_ = -1;  // in the table the signal handler reads
};

}  // namespace tovalune::platform
