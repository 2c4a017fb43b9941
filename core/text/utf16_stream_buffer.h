#pragma once
// A stream that hands its UTF-8 text on as UTF-16, to a receiver that takes text only in that
// form (a Windows console).

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace tovalune {

class Utf16StreamBuffer final : public std::streambuf {
  public:
    // Receives each piece of UTF-16 text, in order; returns false when it could not take it,
    // which puts the stream into its failed state.
    using Receiver = std::function<bool(std::u16string_view)>;

    explicit Utf16StreamBuffer(Receiver receive);
    // Hands on what is still held, a character cut off at the end as U+FFFD.
    ~Utf16StreamBuffer() override;
    Utf16StreamBuffer(const Utf16StreamBuffer&) = delete;
    Utf16StreamBuffer& operator=(const Utf16StreamBuffer&) = delete;

  protected:
    // Text is held until the stream is flushed (or much of it has come); a character whose
    // bytes are cut between two flushes waits for its rest. Bytes that are not UTF-8 go on as
    // one U+FFFD each, as a console would show them in any case.
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    // Hands on every whole character held; with atEnd, a cut one too.
    bool HandOn(bool atEnd);

    Receiver receive_;
    std::string held_;
};

}  // namespace tovalune
