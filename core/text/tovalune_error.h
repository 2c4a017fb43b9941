#pragma once
// The base of every failure the tool reports to the user.

#include <stdexcept>

namespace tovalune {

// what() is the message to show: UTF-8, in Japanese, naming what failed and where.
class TovaluneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tovalune
