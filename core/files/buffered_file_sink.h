#pragma once
// The buffering every platform's safe save shares: small pieces are gathered, large ones go
// straight out.

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/files/safe_file_writer.h"

namespace tovalune {

// A FileSink that hands its bytes to WriteOut in large pieces, in order.
class BufferedFileSink : public FileSink {
  public:
    BufferedFileSink();
    void Write(std::string_view bytes) final;
    // Hands on what the buffer holds. Call it once the producer is done.
    void Flush();

  protected:
    ~BufferedFileSink() override = default;
    // Writes all of bytes or throws FileCreateError.
    virtual void WriteOut(std::string_view bytes) = 0;

  private:
    std::vector<char> buffer_;
};

}  // namespace tovalune
