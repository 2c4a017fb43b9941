#pragma once
// The failures of file operations. Messages are UTF-8 and name the file as the caller gave it.

#include <stdexcept>
#include <string>
#include <utility>

namespace tovalune {

// Base of every failure the tool reports to the user; what() is the message to show.
class TovaluneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class FileError : public TovaluneError {
  public:
    FileError(const std::string& message, std::string path)
        : TovaluneError(message), path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// "ファイル %s は開けません": the file could not be opened or read.
class FileOpenError : public FileError {
  public:
    explicit FileOpenError(const std::string& path)
        : FileError("ファイル " + path + " は開けません", path) {}
};

// "ファイル %s を作成できません": the file could not be created or written.
class FileCreateError : public FileError {
  public:
    explicit FileCreateError(const std::string& path)
        : FileError("ファイル " + path + " を作成できません", path) {}
};

}  // namespace tovalune
