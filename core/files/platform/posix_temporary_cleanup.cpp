// The table of files to remove lives where a signal handler can read it without a lock: fixed
// slots, each marked live by an atomic flag only while its name is complete and the file is
// certainly this process's.

#include "core/files/platform/posix_temporary_cleanup.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace tovalune::platform {
namespace {

constexpr std::size_t kSlots = 16;             // named temporary files at the same time
constexpr std::size_t kLongestName = 255 + 1;  // NAME_MAX and the NUL
// Every signal whose default action ends the process and that a handler may catch, the real-time
// ones included.
constexpr std::array kFixedSignals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                                      SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                                      SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                      SIGPROF, SIGIO,   SIGPWR,    SIGSYS};
constexpr std::size_t kMostSignals = kFixedSignals.size() + 64;

// Filled once, before any handler is set; read by the handlers only through the mask.
struct SignalList {
    std::array<int, kMostSignals> signals{};
    std::size_t count = 0;
    SignalList() {
        for (const int signal : kFixedSignals) signals[count++] = signal;
        for (int signal = SIGRTMIN; signal <= SIGRTMAX && count < kMostSignals; ++signal) {
            signals[count++] = signal;
        }
    }
};

const SignalList& Signals() {
    static const SignalList list;
    return list;
}

struct Slot {
    std::atomic<bool> live{false};
    int folderFd = -1;
    char name[kLongestName] = {};
};

std::array<Slot, kSlots> slots;

// Under tableMutex: which slots are taken, and the actions the handler replaced.
std::mutex tableMutex;
std::array<bool, kSlots> taken{};
std::size_t takenCount = 0;
std::array<struct sigaction, kMostSignals> formerActions;
std::array<bool, kMostSignals> caught{};

sigset_t SignalSet() {
    sigset_t set;
    sigemptyset(&set);
    const SignalList& list = Signals();
    for (std::size_t i = 0; i < list.count; ++i) sigaddset(&set, list.signals[i]);
    return set;
}

void RemoveAndRaise(int signal) {
    for (Slot& slot : slots) {
        if (slot.live.load(std::memory_order_acquire)) ::unlinkat(slot.folderFd, slot.name, 0);
    }
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    ::sigaction(signal, &defaults, nullptr);
    ::raise(signal);  // blocked while the handler runs: delivered, by default, as it returns
}

// Catches the signals whose action is the default one, for the first slot taken.
void CatchSignals() {
    const SignalList& list = Signals();
    const sigset_t all = SignalSet();
    for (std::size_t i = 0; i < list.count; ++i) {
        const int signal = list.signals[i];
        caught[i] = false;
        if (::sigaction(signal, nullptr, &formerActions[i]) != 0) continue;
        if ((formerActions[i].sa_flags & SA_SIGINFO) || formerActions[i].sa_handler != SIG_DFL) {
            continue;  // the program's own choice
        }
        struct sigaction action {};
        action.sa_handler = RemoveAndRaise;
        action.sa_mask = all;
        caught[i] = ::sigaction(signal, &action, nullptr) == 0;
    }
}

void RestoreSignals() {
    const SignalList& list = Signals();
    for (std::size_t i = 0; i < list.count; ++i) {
        if (caught[i]) ::sigaction(list.signals[i], &formerActions[i], nullptr);
    }
}

int TakeSlot() {
    const std::lock_guard lock(tableMutex);
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (taken[i]) continue;
        taken[i] = true;
        if (takenCount++ == 0) CatchSignals();
        return static_cast<int>(i);
    }
    return -1;
}

void GiveBackSlot(int i) {
    const std::lock_guard lock(tableMutex);
    taken[static_cast<std::size_t>(i)] = false;
    if (--takenCount == 0) RestoreSignals();
}

// Keeps the signals off this thread while a slot and the folder may disagree.
class SignalsHeld {
  public:
    SignalsHeld() {
        const sigset_t set = SignalSet();
        ::pthread_sigmask(SIG_BLOCK, &set, &former_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &former_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t former_;
};

}  // namespace

RemovedOnSignal::~RemovedOnSignal() { Release(); }

template <class Make>
int RemovedOnSignal::Guarded(int folderFd, const std::string& name, Make make) {
    Release();
    if (name.size() >= kLongestName) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int slot = TakeSlot();
    // With every slot taken the file is made all the same, only without the guard.
    const SignalsHeld held;
    const int result = make();
    if (result < 0) {
        const int error = errno;
        if (slot >= 0) GiveBackSlot(slot);
        errno = error;
        return -1;
    }
    folderFd_ = folderFd;
    name_ = name;
    slot_ = slot;
    if (slot_ >= 0) {
        Slot& entry = slots[static_cast<std::size_t>(slot_)];
        entry.folderFd = folderFd;
        std::memcpy(entry.name, name.c_str(), name.size() + 1);
        entry.live.store(true, std::memory_order_release);
    }
    return result;
}

int RemovedOnSignal::Create(int folderFd, const std::string& name) {
    return Guarded(folderFd, name, [&] {
        return ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
}

int RemovedOnSignal::Link(int folderFd, const std::string& name, const std::string& source) {
    return Guarded(folderFd, name, [&] {
        return ::linkat(AT_FDCWD, source.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW);
    });
}

int RemovedOnSignal::Rename(const std::string& target, bool replace) {
    const SignalsHeld held;
    Release();  // from here on the hidden name may be gone, and another process may take it
    const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
    if (::renameat2(folderFd_, name_.c_str(), folderFd_, target.c_str(), flags) != 0) {
        if (replace || (errno != EINVAL && errno != ENOSYS)) return -1;
        // A file system without the no-replace rename: a second name, which cannot replace either.
        if (::linkat(folderFd_, name_.c_str(), folderFd_, target.c_str(), 0) == 0) {
            ::unlinkat(folderFd_, name_.c_str(), 0);
        } else {
            if (errno != EPERM && errno != EOPNOTSUPP) return -1;
            // Nor hard links (FAT): a look just before the rename is all that is left.
            struct stat st {};
            if (::fstatat(folderFd_, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                errno = EEXIST;
                return -1;
            }
            if (::renameat(folderFd_, name_.c_str(), folderFd_, target.c_str()) != 0) return -1;
        }
    }
    name_.clear();
    return 0;
}

void RemovedOnSignal::Remove() {
    if (name_.empty()) return;
    const SignalsHeld held;
    Release();
    ::unlinkat(folderFd_, name_.c_str(), 0);
    name_.clear();
}

void RemovedOnSignal::Release() {
    if (slot_ < 0) return;
    slots[static_cast<std::size_t>(slot_)].live.store(false, std::memory_order_release);
    GiveBackSlot(slot_);
    slot_ = -1;
}

}  // namespace tovalune::platform
