#pragma once
// A pseudo-terminal for the tests of what a program does on a terminal. POSIX only.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace tovalune::test {

// A pseudo-terminal whose other end the test holds: a child that opens Name() writes to a
// terminal, and Shown() gives what reached it so far.
class Terminal {
  public:
    Terminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        name_ = ::ptsname(master_);
        // Held open here too, so that the child's closing it does not hang the terminal up.
        slave_ = ::open(name_.c_str(), O_RDWR | O_NOCTTY);
    }
    ~Terminal() {
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool Ready() const { return slave_ >= 0; }
    const std::string& Name() const { return name_; }
    std::string Shown() const {
        std::string shown;
        char buffer[4096];
        for (ssize_t got; (got = ::read(master_, buffer, sizeof buffer)) > 0;) {
            shown.append(buffer, static_cast<std::size_t>(got));
        }
        return shown;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string name_;
};

}  // namespace tovalune::test
