#pragma once
// A command line as main receives it, made from strings for a test.

#include <string>
#include <vector>

namespace tovalune::test {

// The program's name and args as argc and argv (ended by a null pointer), kept alive with it.
class TestArgv {
  public:
    TestArgv(std::string program, const std::vector<std::string>& args) : storage_{program} {
        storage_.insert(storage_.end(), args.begin(), args.end());
        for (std::string& arg : storage_) pointers_.push_back(arg.data());
        pointers_.push_back(nullptr);
    }
    TestArgv(const TestArgv&) = delete;
    TestArgv& operator=(const TestArgv&) = delete;

    int Argc() const { return static_cast<int>(storage_.size()); }
    char** Argv() { return pointers_.data(); }

  private:
    std::vector<std::string> storage_;
    std::vector<char*> pointers_;
};

}  // namespace tovalune::test
