#pragma once
// Text for a person at a console, as the console takes it on each system.

#include <memory>
#include <ostream>
#include <streambuf>

namespace tovalune {

// The process's standard streams that a program writes text to.
enum class StandardStream { output, error };

// While it lives, what stream is given (a stream writing to the process's standard output or
// error, which) reaches a Windows console as UTF-16 through the console's own call, whatever code
// page the console has; the code page is never changed, since the console outlives the program.
// To a file, a pipe or a device, and on Linux, the stream goes on as it was. Flushes the stream
// and gives it back its former buffer when destroyed.
class ConsoleText {
  public:
    ConsoleText(std::ostream& stream, StandardStream which);
    ~ConsoleText();
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

  private:
    std::ostream& stream_;
    std::unique_ptr<std::streambuf> console_;  // none: the stream is left as it was
    std::streambuf* former_ = nullptr;
};

}  // namespace tovalune
