#pragma once
// Whether a command is at work: the forms then show the busy cursor.

namespace tovalune {

class WaitState {
  public:
    static bool Busy() { return depth_ > 0; }
    static void Enter() { ++depth_; }
    static void Leave() { --depth_; }

  private:
    // The window's thread alone touches it.
    static inline int depth_ = 0;
};

}  // namespace tovalune
